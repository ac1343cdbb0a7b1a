// Small helpers of the docked windows.
#pragma once

class wxWindow;

namespace kelo::dialogs {

// True when the window or one inside it has the keyboard focus.
bool FocusIsInside(const wxWindow* window);

}  // namespace kelo::dialogs
