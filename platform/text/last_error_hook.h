// The text layer reports failures through the thread's last error, which the
// system-services library keeps. That library builds on this one, so the
// setter is bound at run time: a process without it simply has no last error.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::text::detail {

void ReportError(DWORD error);

}  // namespace kelo::text::detail
