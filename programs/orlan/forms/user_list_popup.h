// The drop-down part of a login page's user list: a report list without a
// header, one row per user, of which the combo control shows the row chosen
// with the mouse. It keeps the chosen row's index (-1 for none).
#pragma once

#include <wx/combo.h>
#include <wx/listctrl.h>

namespace kelo::orlan::forms {

inline constexpr int kUserListPopupId = 1;
inline constexpr int kUserColumnWidth = 175;

class wxListViewComboPopup : public wxListView, public wxComboPopup {
 public:
  void Init() override { selected_ = -1; }
  bool Create(wxWindow* parent) override;
  wxWindow* GetControl() override { return this; }
  // The row of that text is chosen when there is one.
  void SetStringValue(const wxString& text) override;
  // The chosen row's text; empty when none is chosen.
  wxString GetStringValue() const override;
  wxSize GetAdjustedSize(int min_width, int preferred_height, int max_height) override;

  long selected() const { return selected_; }

 private:
  void OnMouseClick(wxMouseEvent& event);

  long selected_ = -1;
};

}  // namespace kelo::orlan::forms
