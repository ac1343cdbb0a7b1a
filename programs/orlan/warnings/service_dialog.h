// The expiry warning: the instruments whose sterile storage ends within the
// warning days and those whose storage has ended, each row draggable onto
// the program's instrument targets. Modeless; it reads the settings and
// fills both lists once, when it opens, and destroys itself when closed.
#pragma once

#include <wx/dialog.h>
#include <wx/imaglist.h>

#include <string>

#include "kits/companion/data/data_log.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan::warnings {

class MyListCtrl;

inline constexpr int kExpiringListId = 6002;
inline constexpr int kExpiredListId = 6003;
inline constexpr int kCloseButtonId = 6001;
inline constexpr int kBannerId = 5105;
inline constexpr char kExpiryDialogTitle[] = "KeloAssign plus - sterile goods - check expiration date";

// " >> <days> << " between the two catalog texts of the first list's head.
std::string ExpiringHeader(int warning_days);

class CServiceDlg : public wxDialog {
 public:
  // Null db: the databases are not open; both lists stay empty. The log
  // takes the lists' database errors. `icons` is the program's status image
  // list the rows draw their state icons from; not owned, it must outlive
  // the dialog; null: the rows keep their indexes but show no icon.
  CServiceDlg(wxWindow* parent, wxWindowID id, const wxString& title, const kelo::sqlite::Database* db,
              kelo::controller::data::DataLog log, wxImageList* icons = nullptr,
              const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxSize(500, 560), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

  MyListCtrl& expiring() { return *expiring_; }
  MyListCtrl& expired() { return *expired_; }
  int warning_days() const { return warning_days_; }
  wxImageList* status_icons() const { return icons_; }

 private:
  MyListCtrl* MakeList(int id, const std::string& header);
  void Fill(const kelo::sqlite::Database* db, const kelo::controller::data::DataLog& log);
  void OnClose(wxCloseEvent& event);
  void OnCloseButton(wxCommandEvent& event);

  int warning_days_;
  wxImageList* icons_;
  MyListCtrl* expiring_ = nullptr;
  MyListCtrl* expired_ = nullptr;
};

}  // namespace kelo::orlan::warnings
