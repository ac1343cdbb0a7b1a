// The settings dialog: the expiry warning, the label printer and the login
// server's address in the registry, and the user-editable rows of
// tblSystemSettings in a property grid. Save checks every value first and
// keeps the dialog open with the message of the first bad one; only then
// are the rows written (one transaction) and, once they are, the registry
// values, so that nothing is half-saved. Close ends with 4, Cancel with 16;
// neither saves.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "programs/orlan/settings/registry_settings.h"
#include "programs/orlan/settings/system_settings.h"
#include "kits/companion/data/data_log.h"
#include "platform/corelib/sqlite/database.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxTextCtrl;

namespace kelo::orlan::settings {

inline constexpr int kNotebookId = 6005;
inline constexpr int kPropertyGridId = 6007;
inline constexpr int kPrinterListId = 6008;
inline constexpr int kCloseId = 6004;
inline constexpr int kCancelId = 6003;
inline constexpr int kSaveId = 6006;
inline constexpr int kClosedResult = 4;
inline constexpr int kCancelledResult = 16;
inline constexpr char kSettingsTitle[] = "KeloAssign Sterile Goods - Settings";

struct SettingsContext {
  // Null: the databases are not open; only the registry values are edited.
  const kelo::sqlite::Database* db = nullptr;
  std::string language = "EN";
  // The printer list as offered: "<NONE>" and the system's printers.
  std::vector<std::string> printers;
  kelo::controller::data::DataLog log;
  // A user field got a new name (its number 1-3); the main window's 816.
  std::function<void(int field, const std::string& name)> user_field_renamed;
};

class CSettingsDlg : public wxDialog {
 public:
  CSettingsDlg(wxWindow* parent, wxWindowID id, const wxString& title, SettingsContext context,
               const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 450));

  // True when everything was stored; false keeps the dialog as it was with
  // the message shown (or the failure logged).
  bool Save();

  wxTextCtrl& warning_days() { return *warning_days_; }
  wxCheckBox& warn_at_start() { return *warn_at_start_; }
  wxChoice& printer() { return *printer_; }
  wxTextCtrl& auth_host() { return *auth_host_; }
  wxTextCtrl& auth_port() { return *auth_port_; }
  wxPropertyGrid& grid() { return *grid_; }
  wxNotebook& notebook() { return *notebook_; }
  wxButton& save_button() { return *save_; }

 private:
  void BuildSystemPage(const RegistrySettings& stored);
  void BuildConnectionPage(const RegistrySettings& stored);
  void BuildProperties();
  RegistrySettings Edited() const;
  std::map<std::string, std::string> EditedRows() const;
  bool Refuse(const std::string& message, const std::string& caption);
  void TellRenamedFields(const std::map<std::string, std::string>& rows);
  void OnChanged();
  void OnButton(wxCommandEvent& event);
  void Finish(int result);

  SettingsContext context_;
  std::vector<SystemSetting> shown_;
  // The user fields' names as last stored, by number.
  std::map<int, std::string> user_fields_;
  wxNotebook* notebook_ = nullptr;
  wxPropertyGrid* grid_ = nullptr;
  wxTextCtrl* warning_days_ = nullptr;
  wxCheckBox* warn_at_start_ = nullptr;
  wxChoice* printer_ = nullptr;
  wxTextCtrl* auth_host_ = nullptr;
  wxTextCtrl* auth_port_ = nullptr;
  wxButton* save_ = nullptr;
  bool built_ = false;
};

}  // namespace kelo::orlan::settings
