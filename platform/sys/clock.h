// The process's clock: a monotonic millisecond count and the wall clock in
// UTC. Both come from one replaceable Clock, so that everything that depends
// on time can be tested with a clock of the test's choosing. (Waits and
// sleeps keep to the real monotonic clock: a test clock must not stall the
// threads of the process.)
//
// The 32-bit tick count exists for the formats that store it and wraps after
// 49.7 days; time-outs compare the 64-bit count (see Deadline).
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

DWORD GetTickCount();
ULONGLONG GetTickCount64();
void GetSystemTime(SYSTEMTIME* utc);
void GetSystemTimeAsFileTime(FILETIME* utc);
// The wall clock in the current time zone (see sys/time_zone.h).
void GetLocalTime(SYSTEMTIME* local);

// Calendar conversions without any zone change. SYSTEMTIME covers the years
// 1601 to 30827; fields out of range (30 February, hour 24) fail.
// FileTimeToSystemTime fills in the day of the week.
BOOL FileTimeToSystemTime(const FILETIME* file_time, SYSTEMTIME* system_time);
BOOL SystemTimeToFileTime(const SYSTEMTIME* system_time, FILETIME* file_time);

namespace kelo::sys {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary start; never goes back.
  virtual ULONGLONG MonotonicMilliseconds() = 0;
  // 100-nanosecond intervals since 1601-01-01 00:00 UTC.
  virtual ULONGLONG UtcFileTime() = 0;
};

// The real clocks of the machine.
Clock& SystemClock();
// The clock in use: the system clock unless a test has set another.
Clock& CurrentClock();
// Sets the clock in use (null for the system clock) and answers the previous
// one. The clock must outlive its use.
Clock* SetClock(Clock* clock);

class ScopedClockOverride {
 public:
  explicit ScopedClockOverride(Clock& clock) : previous_(SetClock(&clock)) {}
  ~ScopedClockOverride() { SetClock(previous_); }
  ScopedClockOverride(const ScopedClockOverride&) = delete;
  ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

 private:
  Clock* previous_;
};

// A clock that moves only when told; Advance moves both of its counts.
class ManualClock : public Clock {
 public:
  ManualClock(ULONGLONG monotonic_ms, ULONGLONG utc_file_time)
      : monotonic_(monotonic_ms), utc_(utc_file_time) {}
  ULONGLONG MonotonicMilliseconds() override { return monotonic_; }
  ULONGLONG UtcFileTime() override { return utc_; }
  void Advance(ULONGLONG ms) {
    monotonic_ += ms;
    utc_ += ms * 10000;
  }
  void SetUtcFileTime(ULONGLONG utc) { utc_ = utc; }

 private:
  ULONGLONG monotonic_;
  ULONGLONG utc_;
};

// A point in the 64-bit tick count after which a time-out has passed.
class Deadline {
 public:
  // INFINITE (0xFFFFFFFF) never passes.
  explicit Deadline(DWORD timeout_ms);
  bool Passed() const;
  // Milliseconds left (0 once passed; INFINITE without a deadline).
  DWORD Remaining() const;

 private:
  ULONGLONG end_;
  bool infinite_;
};

// Seconds since 1970-01-01 UTC (64 bits: past 2038 and before 1970 alike)
// and FILETIME values.
constexpr std::int64_t kUnixEpochAsFileTime = 116444736000000000LL;
constexpr std::int64_t UnixSecondsToFileTime(std::int64_t seconds) {
  return seconds * 10000000 + kUnixEpochAsFileTime;
}
// Rounds toward the earlier second.
constexpr std::int64_t FileTimeToUnixSeconds(std::int64_t file_time) {
  std::int64_t t = file_time - kUnixEpochAsFileTime;
  return t >= 0 ? t / 10000000 : -((-t + 9999999) / 10000000);
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day);
void CivilFromDays(std::int64_t days, std::int64_t* year, unsigned* month, unsigned* day);

}  // namespace kelo::sys
