/*
 * Reports the system tick count until Freeze pins a value, which Advance then moves; on a running
 * clock Advance does nothing.
 */
#include "corelib/system/uptime.h"

#include "platform/sys/clock.h"

ULONGLONG CUptime::GetMilliseconds() const { return frozen_ ? frozen_milliseconds_ : GetTickCount64(); }

void CUptime::Freeze(ULONGLONG milliseconds) {
  frozen_ = true;
  frozen_milliseconds_ = milliseconds;
}

void CUptime::Advance(ULONGLONG milliseconds) {
  if (frozen_) frozen_milliseconds_ += milliseconds;
}
