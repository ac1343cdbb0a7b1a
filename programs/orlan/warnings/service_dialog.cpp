/*
 * Builds the expiry warning window and fills its two lists from the instrument table. The
 * constructor reads the warning days first, because the first list's header shows them, then
 * creates and lays out the controls, and queries the database last, when both lists exist. Each
 * result row is copied into its list, which owns the copy and can hand it to a drag. Closing by
 * the button or by the window frame ends in Destroy, so the dialog has to be created on the heap.
 */
#include "programs/orlan/warnings/service_dialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>
#include <vector>

#include "programs/orlan/warnings/expiry_query.h"
#include "programs/orlan/warnings/row_list.h"
#include "platform/ui/child_window.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::warnings {
namespace {

using kelo::ui::TrUtf8;

constexpr int kColumnWidth = 450;
constexpr int kBannerWidth = 500;
constexpr int kBannerHeight = 63;

// The size of the shared state icon list (140 instrument, 7 load and 6
// closing icons); without the list the index stays on the row.
constexpr int kStateIconCount = 153;

// Each record is copied because the list takes ownership, while the query result ends with
// CServiceDlg::Fill.
void Append(MyListCtrl& list, const std::vector<DbRow>& rows, int icon_count) {
  for (const DbRow& row : rows) {
    list.AppendRow(wxString::FromUTF8(ExpiryRowText(row)), InstrumentIcon(row, icon_count),
                   std::make_unique<DbRow>(row));
  }
}

}  // namespace

std::string ExpiringHeader(int warning_days) {
  return TrUtf8("The following instruments expire in") + " >> " + std::to_string(warning_days) + " << " +
         TrUtf8("days");
}

CServiceDlg::CServiceDlg(wxWindow* parent, wxWindowID id, const wxString& title, const kelo::sqlite::Database* db,
                         kelo::controller::data::DataLog log, wxImageList* icons, const wxPoint& position,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style, "dialog"), warning_days_(ReadWarningDays()), icons_(icons) {
  auto* banner = kelo::ui::MakeChildWindow<wxPanel>(this, kBannerId, wxDefaultPosition,
                                                    wxSize(kBannerWidth, kBannerHeight));
  banner->SetBackgroundColour(*wxWHITE);
  expiring_ = MakeList(kExpiringListId, ExpiringHeader(warning_days_));
  expired_ = MakeList(kExpiredListId, TrUtf8("The following instruments have expired"));
  auto* close = kelo::ui::MakeChildWindow<wxButton>(this, kCloseButtonId, _("Close"));

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(banner, 0, wxEXPAND);
  sizer->Add(expiring_, 1, wxEXPAND | wxALL, 5);
  sizer->Add(expired_, 1, wxEXPAND | wxALL, 5);
  sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 5);
  SetSizer(sizer);
  Layout();
  CentreOnParent();

  Bind(wxEVT_CLOSE_WINDOW, &CServiceDlg::OnClose, this);
  close->Bind(wxEVT_BUTTON, &CServiceDlg::OnCloseButton, this);
  Fill(db, log);
}

// SetImageList leaves the image list with its owner; AssignImageList would delete it together with
// the control. Single selection means that a drag concerns one row.
MyListCtrl* CServiceDlg::MakeList(int id, const std::string& header) {
  auto* list = kelo::ui::MakeChildWindow<MyListCtrl>(this, id, wxDefaultPosition, wxDefaultSize,
                                                     wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SIMPLE);
  list->SetDragAllowed(true);
  // The toolkit's list asserts on drawing an indexed row with a null list.
  if (icons_ != nullptr) list->SetImageList(icons_, wxIMAGE_LIST_SMALL);
  list->InsertColumn(0, wxString::FromUTF8(header), wxLIST_FORMAT_LEFT, kColumnWidth);
  return list;
}

void CServiceDlg::Fill(const kelo::sqlite::Database* db, const kelo::controller::data::DataLog& log) {
  // Only -1 turns the warning off. A period of 0, which unreadable text also gives, still runs the
  // queries with a window of one day.
  if (warning_days_ == kNoWarning || db == nullptr) return;
  const ExpiryLists lists = LoadExpiryLists(db, CurrentExpiryWindow(warning_days_), log);
  // Icons for deleted and external states are counted back from this number, so it must match the
  // list in use: a deleted row gets 152 when there are 153 icons.
  const int icon_count = icons_ != nullptr ? icons_->GetImageCount() : kStateIconCount;
  Append(*expiring_, lists.expiring, icon_count);
  Append(*expired_, lists.expired, icon_count);
}

// Destroy defers the deletion until pending events are handled, which makes it usable inside the
// dialog's own handler. The default close handling would only hide a modeless dialog.
void CServiceDlg::OnClose(wxCloseEvent&) { Destroy(); }

void CServiceDlg::OnCloseButton(wxCommandEvent&) { Destroy(); }

}  // namespace kelo::orlan::warnings
