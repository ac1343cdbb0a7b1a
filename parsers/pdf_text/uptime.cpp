/*
 * Each read chooses anew between the set value and the 64-bit tick count.
 */
#include "parsers/pdf_text/uptime.h"

#include "platform/sys/clock.h"

namespace kelo::parsers {

ULONGLONG CUptime::GetMilliseconds() const { return fixed_ ? fixed_milliseconds_ : GetTickCount64(); }

}  // namespace kelo::parsers
