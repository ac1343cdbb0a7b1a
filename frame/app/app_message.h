// Writing a message string to the message window from any thread: through
// the main window's notification object, which takes texts from the
// engines' and workers' threads as well. Nothing is written while there is
// no application, main window or message window.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::app {

void WriteAppMessage(UINT string_id);
// The string's "%1" becomes the argument.
void WriteAppMessage(UINT string_id, LPCSTR argument);

}  // namespace kelo::app
