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
  bool IsFrozen() const { return m_frozen; }

 private:
  void Refresh();
  ULONGLONG Value() const { return (static_cast<ULONGLONG>(m_wraps) << 32) | m_lastTick; }

  DWORD m_lastTick = 0;
  DWORD m_wraps = 0;
  bool m_frozen = false;
};
