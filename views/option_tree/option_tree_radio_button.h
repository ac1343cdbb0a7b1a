// COptionTreeRadioButton: the window of a radio row while it is edited:
// it draws the options and moves the check on a click or an arrow key.
#pragma once

#include <wx/window.h>

namespace kelo::views::option_tree {

class COptionTreeItemRadio;

class COptionTreeRadioButton : public wxWindow {
 public:
  COptionTreeRadioButton(wxWindow* parent, COptionTreeItemRadio& item);
  bool AcceptsFocus() const override { return true; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  COptionTreeItemRadio& item_;
};

}  // namespace kelo::views::option_tree
