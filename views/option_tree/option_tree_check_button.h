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
  // Where a click flips the state: the box, and the text beside it when
  // the row shows one. Known before the first paint, since the click that
  // opens the window may end before it is drawn.
  wxRect Box() const;
  wxRect Clickable() const;

  COptionTreeItemCheckBox& item_;
};

}  // namespace kelo::views::option_tree
