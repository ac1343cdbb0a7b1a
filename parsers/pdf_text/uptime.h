// CUptime: a millisecond clock that does not wrap, for time-outs that must
// hold across the 49.7 days after which the 32-bit tick count starts again.
//
// It reads the process's 64-bit tick count (platform/sys/clock.h, so that a
// test clock drives it), which carries the wraps of the 32-bit count in its
// high half and so never misses one, however seldom the clock is read. A
// fixed clock stops reading the tick count and shows what it was set to.
// Not thread-safe: one parser's thread uses it.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::parsers {

class CUptime {
 public:
  ULONGLONG GetMilliseconds() const;
  ULONGLONG GetSeconds() const { return GetMilliseconds() / 1000; }
  ULONGLONG GetTenths() const { return GetMilliseconds() / 100; }
  ULONGLONG GetHundredths() const { return GetMilliseconds() / 10; }

  // From now on the clock shows `milliseconds` and reads no tick count.
  void SetFixed(ULONGLONG milliseconds) {
    fixed_ = true;
    fixed_milliseconds_ = milliseconds;
  }
  // Moves a fixed clock on; nothing for a clock that reads the tick count.
  void Advance(ULONGLONG milliseconds) {
    if (fixed_) fixed_milliseconds_ += milliseconds;
  }

 private:
  bool fixed_ = false;
  ULONGLONG fixed_milliseconds_ = 0;
};

}  // namespace kelo::parsers
