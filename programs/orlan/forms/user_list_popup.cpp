/*
 * Implements the calls through which a wxComboCtrl drives its popup: creating the list, matching a
 * given text to a row and reading the chosen text back. A mouse release stores the chosen row and
 * closes the popup, upon which the combo asks for that row's text.
 */
#include "programs/orlan/forms/user_list_popup.h"

namespace kelo::orlan::forms {
namespace {

constexpr int kDropDownWidth = 200;
constexpr int kDropDownHeight = 150;

}  // namespace

bool wxListViewComboPopup::Create(wxWindow* parent) {
  if (!wxListView::Create(parent, kUserListPopupId, wxPoint(0, 0), wxDefaultSize,
                          wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL)) {
    return false;
  }
  InsertColumn(0, "User", wxLIST_FORMAT_LEFT, kUserColumnWidth);
  Bind(wxEVT_LEFT_UP, &wxListViewComboPopup::OnMouseClick, this);
  return true;
}

void wxListViewComboPopup::SetStringValue(const wxString& text) {
  // Searches from the top; without a match the earlier choice stays.
  const long row = wxListView::FindItem(-1, text);
  if (row < 0 || row >= GetItemCount()) return;
  Select(row);
  selected_ = row;
}

wxString wxListViewComboPopup::GetStringValue() const {
  // The range check covers an index left over after rows were removed.
  return selected_ >= 0 && selected_ < GetItemCount() ? GetItemText(selected_) : wxString();
}

wxSize wxListViewComboPopup::GetAdjustedSize(int, int, int) { return wxSize(kDropDownWidth, kDropDownHeight); }

// The click has selected the row under the pointer by now.
void wxListViewComboPopup::OnMouseClick(wxMouseEvent& event) {
  // Must be stored before Dismiss, which makes the combo read GetStringValue.
  selected_ = GetFirstSelected();
  Dismiss();
  event.Skip();
}

}  // namespace kelo::orlan::forms
