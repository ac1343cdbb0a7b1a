// A fixed clock in UTC and storages in memory or on disk for the tests of
// the service-note, protocol and transfer stores.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/atl/coledatetime.h"
#include "store/storage_client.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/time_zone.h"

namespace kelo::store_test {

inline std::int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
  return kelo::sys::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

inline COleDateTime Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return COleDateTime(year, month, day, hour, minute, second);
}

class FixedClockTest : public ::testing::Test {
 protected:
  FixedClockTest()
      : clock_(0, kelo::sys::UnixSecondsToFileTime(UtcSeconds(2024, 1, 15, 10, 0, 0))),
        clockOverride_(clock_),
        zoneOverride_(kelo::sys::LoadTimeZone("UTC")) {}

  void SetUp() override { ASSERT_NE(kelo::sys::CurrentTimeZone(), nullptr); }

  // The wall clock; the zone is UTC, so local time is the same.
  void SetNow(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    clock_.SetUtcFileTime(static_cast<ULONGLONG>(
        kelo::sys::UnixSecondsToFileTime(UtcSeconds(year, month, day, hour, minute, second))));
  }

  static kelo::corelib::CKeloStorage NewRoot() { return kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter); }

  // A fresh file path in a folder of the test program's own, removed when it ends.
  static std::string TempPath(const std::string& name) {
    static std::atomic<int> counter{0};
    static const kelo::sys::testing::TempFolder folder("store_svc");
    return (folder / (std::to_string(++counter) + "_" + name)).string();
  }

  kelo::sys::ManualClock clock_;
  kelo::sys::ScopedClockOverride clockOverride_;
  kelo::sys::ScopedTimeZoneOverride zoneOverride_;
};

}  // namespace kelo::store_test
