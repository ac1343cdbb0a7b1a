// What a user does with the mouse and the keyboard, sent through the
// toolkit's own input path (under Xvfb the X test extension), so that the
// events reach whichever window the display finds under the pointer or
// holding the focus, as a person's would. Nothing here calls a widget's
// handlers directly: a test that passes through these helpers has shown
// that the real windows take the input.
//
// Each helper returns once the display has taken the input and the events
// that were waiting have been dispatched; what the input changed is for the
// caller to wait for (WaitUntil). GUI thread only.
#pragma once

#include <wx/gdicmn.h>

#include <string>

class wxWindow;

namespace kelo::ui::testing {

// Moves the pointer onto the window (the client point `at`, its middle by
// default) and clicks the left button there; false when the window is not
// on the screen.
bool ClickOn(wxWindow* window, wxPoint at = wxDefaultPosition);
// Types the text (ASCII) into whatever holds the keyboard focus.
bool TypeText(const std::string& text);
// Presses and releases one key (a WXK_ code or a character), with the
// modifiers (wxMOD_*) held meanwhile.
bool PressKey(int key, int modifiers = 0);

}  // namespace kelo::ui::testing
