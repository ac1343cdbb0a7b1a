// A fixed clock and the Europe/Berlin time zone for the date tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/atl/coledatetime.h"
#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

namespace kelo::corelib_test {

inline std::int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
  return kelo::sys::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

class BerlinTime : public ::testing::Test {
 protected:
  // 2024-03-30 23:30 UTC is already 31 March in Berlin, the day the clocks
  // go forward.
  BerlinTime()
      : clock_(0, kelo::sys::UnixSecondsToFileTime(UtcSeconds(2024, 3, 30, 23, 30, 0))),
        clockOverride_(clock_),
        zoneOverride_(kelo::sys::LoadTimeZone("Europe/Berlin")) {}

  void SetUp() override { ASSERT_NE(kelo::sys::CurrentTimeZone(), nullptr); }

  void SetUtcNow(std::int64_t seconds) {
    clock_.SetUtcFileTime(static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(seconds)));
  }

  kelo::sys::ManualClock clock_;
  kelo::sys::ScopedClockOverride clockOverride_;
  kelo::sys::ScopedTimeZoneOverride zoneOverride_;
};

inline COleDateTime Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return COleDateTime(year, month, day, hour, minute, second);
}

}  // namespace kelo::corelib_test
