/*
 * Drives CUptime with a test clock in place of real time. The cases check that the count runs on
 * past 32 bits, that the coarser units are truncated, and that a fixed clock ignores the tick
 * count.
 */
#include "parsers/pdf_text/uptime.h"

#include <gtest/gtest.h>

#include "parsers/framework/testing/test_host.h"

namespace {

using kelo::parsers::CUptime;
using kelo::parsers::testing::CTestClock;

constexpr ULONGLONG kWrap = 1ull << 32;

TEST(Uptime, GoesOnPastTheWrapOfTheTickCount) {
  CTestClock clock;
  CUptime uptime;
  // Subtracting Now() lands the clock exactly on 4294967295, wherever it started.
  clock.Advance(kWrap - 1 - clock.Now());
  EXPECT_EQ(uptime.GetMilliseconds(), kWrap - 1);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu);
  // One tick reaches 2^32 and 256 more follow, so the low 32 bits read 256.
  clock.Advance(257);
  EXPECT_EQ(GetTickCount(), 256u);
  EXPECT_EQ(uptime.GetMilliseconds(), kWrap + 256);
  // Read seldom, it still counts every wrap.
  clock.Advance(3 * kWrap);
  EXPECT_EQ(uptime.GetMilliseconds(), 4 * kWrap + 256);
}

TEST(Uptime, UnitsAreWholeParts) {
  CTestClock clock;
  CUptime uptime;
  uptime.SetFixed(123456789);
  EXPECT_EQ(uptime.GetMilliseconds(), 123456789u);
  EXPECT_EQ(uptime.GetSeconds(), 123456u);
  EXPECT_EQ(uptime.GetTenths(), 1234567u);
  EXPECT_EQ(uptime.GetHundredths(), 12345678u);
}

TEST(Uptime, AFixedClockMovesOnlyWhenAdvanced) {
  CTestClock clock;
  CUptime uptime;
  uptime.Advance(500);  // a clock that reads the tick count ignores it
  EXPECT_EQ(uptime.GetMilliseconds(), clock.Now());
  // A value above 32 bits shows that the fixed time is not cut to a DWORD.
  uptime.SetFixed(kWrap + 5);
  clock.Advance(10000);
  EXPECT_EQ(uptime.GetMilliseconds(), kWrap + 5);
  uptime.Advance(1000);
  EXPECT_EQ(uptime.GetMilliseconds(), kWrap + 1005);
}

}  // namespace
