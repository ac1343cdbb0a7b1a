// Writing a message string to the message window from any thread. The text
// is made and written on the GUI thread: a worker or device thread hands
// the message over as a posted call (ICommandBus::CallOnGuiThread) and
// never waits for it. Nothing is written while the window side has no
// main window or message window.
#pragma once

#include "platform/base/wintypes.h"
#include "frame/app/window_side.h"

namespace kelo::app {

void WriteAppMessage(const CWindowSide& window, UINT string_id);
// The string's "%1" becomes the argument.
void WriteAppMessage(const CWindowSide& window, UINT string_id, LPCSTR argument);

}  // namespace kelo::app
