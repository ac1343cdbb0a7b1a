/*
 * Turns client points into screen points and sends simulated mouse and key input there, settling
 * the event loop after each step.
 */
#include "platform/ui/testing/user_input.h"

#include <wx/uiaction.h>
#include <wx/window.h>

#include "platform/ui/testing/gui_test_support.h"

namespace kelo::ui::testing {
namespace {

// The screen point of a client point, the middle for the default position.
bool ScreenPoint(wxWindow* window, wxPoint at, wxPoint& point) {
  if (!window || !window->IsShownOnScreen()) return false;
  if (at == wxDefaultPosition) {
    const wxSize size = window->GetClientSize();
    // A client area of 200 by 100 gives (100, 50).
    at = wxPoint(size.x / 2, size.y / 2);
  }
  point = window->ClientToScreen(at);
  return true;
}

// The argument is evaluated first, so the input is already sent when Settle dispatches what it
// caused.
bool Done(bool sent) {
  Settle();
  return sent;
}

}  // namespace

bool ClickOn(wxWindow* window, wxPoint at) {
  wxPoint point;
  if (!ScreenPoint(window, at, point)) return false;
  wxUIActionSimulator input;
  if (!input.MouseMove(point)) return false;
  // Lets the window handle the pointer's arrival before the button goes down.
  Settle();
  return Done(input.MouseClick());
}

bool TypeText(const std::string& text) { return Done(wxUIActionSimulator().Text(text.c_str())); }

bool PressKey(int key, int modifiers) { return Done(wxUIActionSimulator().Char(key, modifiers)); }

}  // namespace kelo::ui::testing
