// COptionTreeCheckButton: the window of a check-box row while it is
// edited: it draws the box (and the state's text) and flips the state on
// a click into the box or on Space.
#pragma once

#include <wx/window.h>

namespace kelo::views::option_tree {

class COptionTreeItemCheckBox;

class COptionTreeCheckButton : public wxWindow {
 public:
  COptionTreeCheckButton(wxWindow* parent, COptionTreeItemCheckBox& item);
  bool AcceptsFocus() const override { return true; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  COptionTreeItemCheckBox& item_;
  wxRect clickable_;
};

}  // namespace kelo::views::option_tree
