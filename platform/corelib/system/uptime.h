// CUptime: a 64-bit millisecond up-time that does not wrap. It reads the
// process's 64-bit tick count (platform/sys/clock.h, so that a test clock
// drives it), which carries the wraps of the 32-bit count in its high half:
// no wrap is missed, however seldom the clock is read. A frozen clock reads
// no tick count and shows what it was set to.
// Not thread-safe: one thread uses it.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CUptime {
 public:
  CUptime() = default;
  virtual ~CUptime() = default;

  ULONGLONG GetMilliseconds() const;
  ULONGLONG GetTenths() const { return GetMilliseconds() / 100; }
  ULONGLONG GetHundredths() const { return GetMilliseconds() / 10; }
  ULONGLONG GetSeconds() const { return GetMilliseconds() / 1000; }

  // Stops the clock at the given value; Advance then moves it by hand (and
  // does nothing to a running clock).
  void Freeze(ULONGLONG milliseconds);
  void Advance(ULONGLONG milliseconds);
  bool IsFrozen() const { return frozen_; }
  // Takes the device's counter over: from now on the up-time goes on from
  // that value (a frozen clock stands at it).
  void SetFromDevice(ULONGLONG milliseconds);

 private:
  bool frozen_ = false;
  ULONGLONG frozen_milliseconds_ = 0;
  // The device's value and the tick count when it was taken.
  bool from_device_ = false;
  ULONGLONG device_milliseconds_ = 0;
  ULONGLONG device_ticks_ = 0;
};

}  // namespace kelo::corelib
