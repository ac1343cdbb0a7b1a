#include <gtest/gtest.h>

#include "corelib/system/uptime.h"
#include "platform/sys/clock.h"

namespace {

TEST(Uptime, CountsTheWrapOfTheTickCount) {
  kelo::sys::ManualClock clock(0xFFFFFF00ull, 0);
  kelo::sys::ScopedClockOverride use(clock);
  CUptime uptime;
  EXPECT_EQ(uptime.GetMilliseconds(), 0xFFFFFF00ull);
  clock.Advance(0x200);  // the 32-bit tick reads 256
  EXPECT_EQ(uptime.GetMilliseconds(), 0x100000000ull + 256);
  EXPECT_EQ(uptime.GetHundredths(), (0x100000000ull + 256) / 10);
  // Read seldom, it still counts every wrap.
  clock.Advance(3 * 0x100000000ull);
  EXPECT_EQ(uptime.GetMilliseconds(), 4 * 0x100000000ull + 256);
  uptime.Advance(500);  // nothing to a running clock
  EXPECT_EQ(uptime.GetMilliseconds(), 4 * 0x100000000ull + 256);
  uptime.Freeze(5000);
  clock.Advance(1000);
  uptime.Advance(250);
  EXPECT_EQ(uptime.GetSeconds(), 5u);
  EXPECT_EQ(uptime.GetTenths(), 52u);
}

}  // namespace
