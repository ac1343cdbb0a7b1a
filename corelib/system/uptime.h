// CUptime: a 64-bit millisecond up-time built on the 32-bit tick count. The
// low half is the last tick read, the high half counts the wraps seen, so
// the count stays exact as long as it is read at least once per wrap
// (about 49.7 days).
#pragma once

#include "platform/base/wintypes.h"

class CUptime {
 public:
  CUptime() = default;
  virtual ~CUptime() = default;

  ULONGLONG GetMilliseconds();
  ULONGLONG GetTenths() { return GetMilliseconds() / 100; }
  ULONGLONG GetHundredths() { return GetMilliseconds() / 10; }
  ULONGLONG GetSeconds() { return GetMilliseconds() / 1000; }

  // Stops the clock at the given value; Advance then moves it by hand.
  void Freeze(ULONGLONG milliseconds);
  void Advance(ULONGLONG milliseconds);
  bool IsFrozen() const { return frozen_; }

 private:
  void Refresh();
  ULONGLONG Value() const { return (static_cast<ULONGLONG>(wraps_) << 32) | last_tick_; }

  DWORD last_tick_ = 0;
  DWORD wraps_ = 0;
  bool frozen_ = false;
};
