#include "platform/corelib/system/uptime.h"

#include "platform/sys/clock.h"

namespace kelo::corelib {

ULONGLONG CUptime::GetMilliseconds() const {
  if (frozen_) return frozen_milliseconds_;
  if (from_device_) return device_milliseconds_ + (GetTickCount64() - device_ticks_);
  return GetTickCount64();
}

void CUptime::SetFromDevice(ULONGLONG milliseconds) {
  if (frozen_) {
    frozen_milliseconds_ = milliseconds;
    return;
  }
  from_device_ = true;
  device_milliseconds_ = milliseconds;
  device_ticks_ = GetTickCount64();
}

void CUptime::Freeze(ULONGLONG milliseconds) {
  frozen_ = true;
  frozen_milliseconds_ = milliseconds;
}

void CUptime::Advance(ULONGLONG milliseconds) {
  if (frozen_) frozen_milliseconds_ += milliseconds;
}

}  // namespace kelo::corelib
