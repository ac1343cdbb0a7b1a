// The process's ANSI code page, asked from any thread: the page of the
// threads that have none of their own (UseSingleByteAnsiCodePageInThisThread
// gives a device thread its own), in which texts that such threads read as
// ANSI, the message window's on the GUI thread among them, are written.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::text {

UINT ProcessAnsiCodePage();

}  // namespace kelo::text
