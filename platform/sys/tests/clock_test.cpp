/*
 * Checks tick counts, deadlines, wall time and SYSTEMTIME conversion. A ManualClock put in use by
 * ScopedClockOverride makes time move only through Advance, so exact values can be expected
 * without waiting. The conversion cases need no clock.
 */
#include <gtest/gtest.h>

#include "platform/sys/clock.h"
#include "platform/sys/waiting.h"

using kelo::sys::ManualClock;
using kelo::sys::ScopedClockOverride;

namespace {

// The third field is the day of the week, left 0 here; the day of the month comes fourth.
ULONGLONG FileTimeOf(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0) {
  SYSTEMTIME st{year, month, 0, day, hour, minute, 0, 0};
  FILETIME ft{};
  EXPECT_TRUE(SystemTimeToFileTime(&st, &ft));
  return FileTimeToQuad(ft);
}

}  // namespace

TEST(Clock, TickCountWrapsAfter32BitsWhileTheDeadlineDoesNot) {
  // Starts 50 ms before the 32-bit count returns to 0, so advancing by 60 leaves it at 10.
  ManualClock clock(0xFFFFFFFFull - 49, 0);
  ScopedClockOverride use(clock);
  DWORD start = GetTickCount();
  kelo::sys::Deadline deadline(100);
  EXPECT_EQ(start, 0xFFFFFFCEu);

  clock.Advance(60);
  EXPECT_EQ(GetTickCount(), 10u) << "the 32-bit count wrapped";
  EXPECT_EQ(GetTickCount64(), 0x100000000ull + 10);
  EXPECT_EQ(GetTickCount() - start, 60u) << "unsigned differences survive the wrap";
  EXPECT_FALSE(deadline.Passed());
  EXPECT_EQ(deadline.Remaining(), 40u);

  // Brings the elapsed time to exactly 100 ms: a deadline counts as passed at its limit, not only
  // beyond it.
  clock.Advance(40);
  EXPECT_TRUE(deadline.Passed());
  EXPECT_EQ(deadline.Remaining(), 0u);
  EXPECT_FALSE(kelo::sys::Deadline(INFINITE).Passed());
}

TEST(Clock, WallClockComesFromTheClockInUse) {
  // File times count 100 ns units, so 5 * 10000 adds 5 ms. That shows in wMilliseconds but drops
  // out of the whole Unix seconds below.
  ManualClock clock(0, FileTimeOf(2040, 2, 29, 13, 14) + 5 * 10000);  // past 2038
  {
    ScopedClockOverride use(clock);
    SYSTEMTIME now{};
    GetSystemTime(&now);
    EXPECT_EQ(now.wYear, 2040);
    EXPECT_EQ(now.wMonth, 2);
    EXPECT_EQ(now.wDay, 29);
    EXPECT_EQ(now.wDayOfWeek, 3);  // a Wednesday
    EXPECT_EQ(now.wHour, 13);
    EXPECT_EQ(now.wMinute, 14);
    EXPECT_EQ(now.wMilliseconds, 5);
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    EXPECT_EQ(kelo::sys::FileTimeToUnixSeconds(static_cast<std::int64_t>(FileTimeToQuad(ft))),
              2214134040);
  }
  // The override ended with the inner block, so the system clock must be back in use, compared by
  // address.
  EXPECT_EQ(&kelo::sys::CurrentClock(), &kelo::sys::SystemClock());
}

TEST(Clock, SystemTimeFieldsAreChecked) {
  struct Case {
    SYSTEMTIME st;
    bool valid;
  };
  // Century years are leap only when divisible by 400, so 29 February is valid in 2000 but not in
  // 1900. File times begin at 1601, which makes the last day of 1600 invalid.
  const Case cases[] = {
      {{2024, 2, 0, 29, 0, 0, 0, 0}, true},        {{2023, 2, 0, 29, 0, 0, 0, 0}, false},
      {{1900, 2, 0, 29, 0, 0, 0, 0}, false},       {{2000, 2, 0, 29, 0, 0, 0, 0}, true},
      {{2024, 13, 0, 1, 0, 0, 0, 0}, false},       {{2024, 4, 0, 31, 0, 0, 0, 0}, false},
      {{2024, 1, 0, 1, 24, 0, 0, 0}, false},       {{2024, 1, 0, 1, 0, 0, 60, 0}, false},
      {{1600, 12, 0, 31, 0, 0, 0, 0}, false},      {{1601, 1, 0, 1, 0, 0, 0, 0}, true},
      {{30827, 12, 0, 31, 23, 59, 59, 999}, true},
  };
  for (const Case& c : cases) {
    FILETIME ft{};
    EXPECT_EQ(SystemTimeToFileTime(&c.st, &ft) != FALSE, c.valid) << c.st.wYear << "-" << c.st.wMonth;
    // A refused date has no file time to convert back.
    if (!c.valid) continue;
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, c.st.wYear);
    EXPECT_EQ(back.wMonth, c.st.wMonth);
    EXPECT_EQ(back.wDay, c.st.wDay);
    EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
  }
  // The second field is the high half, so this is 2^63, one more than a signed 64-bit value can
  // hold.
  FILETIME too_big{0, 0x80000000u};
  SYSTEMTIME st{};
  EXPECT_FALSE(FileTimeToSystemTime(&too_big, &st));
  EXPECT_EQ(FileTimeOf(1970, 1, 1), static_cast<ULONGLONG>(kelo::sys::kUnixEpochAsFileTime));
}
