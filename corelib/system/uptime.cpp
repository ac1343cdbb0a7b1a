#include "corelib/system/uptime.h"

#include "platform/sys/clock.h"

void CUptime::Refresh() {
  if (frozen_) return;
  DWORD now = GetTickCount();
  if (now < last_tick_) ++wraps_;
  last_tick_ = now;
}

ULONGLONG CUptime::GetMilliseconds() {
  Refresh();
  return Value();
}

void CUptime::Freeze(ULONGLONG milliseconds) {
  frozen_ = true;
  last_tick_ = static_cast<DWORD>(milliseconds);
  wraps_ = static_cast<DWORD>(milliseconds >> 32);
}

void CUptime::Advance(ULONGLONG milliseconds) {
  if (frozen_) Freeze(Value() + milliseconds);
}
