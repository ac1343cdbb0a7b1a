// The owner window of a dialog that a component opens for a caller that can
// pass it only a 32-bit integer (the engines' window arguments). On this
// toolkit a window has no handle that fits: the integer is the toolkit's
// window id of the owner's top-level window, and the window is found again
// among the live windows. An id that no live window has (0, stale, made up)
// finds none, so the dialog opens without an owner. GUI thread only.
#pragma once

#include "platform/base/wintypes.h"

class wxWindow;

namespace kelo::ui {

// The integer that names the top-level window of `window`; 0 for none.
LONG OwnerWindowId(const wxWindow* window);
// The shown top-level window the integer names; null when there is none.
wxWindow* FindOwnerWindow(LONG id);
// The window that a dialog opened now stands over: the innermost modal
// dialog on the screen, which holds the input while the windows below it
// are disabled, else `fallback`. A dialog over any other window would be
// stacked and focused for that one, and the keys typed into it would go
// to the dialog that stays active.
wxWindow* DialogOwner(wxWindow* fallback);

}  // namespace kelo::ui
