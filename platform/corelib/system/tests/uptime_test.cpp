#include <gtest/gtest.h>

#include "platform/corelib/system/uptime.h"
#include "platform/sys/clock.h"

namespace {

using kelo::corelib::CUptime;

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

TEST(Uptime, GoesOnFromTheDevicesCounter) {
  kelo::sys::ManualClock clock(1000, 0);
  kelo::sys::ScopedClockOverride use(clock);
  CUptime uptime;
  // Beyond 2^32 hundredths: all 64 bits are kept.
  const ULONGLONG device = 0x0000000C00000000ull;
  uptime.SetFromDevice(device);
  EXPECT_EQ(uptime.GetMilliseconds(), device);
  clock.Advance(1500);
  EXPECT_EQ(uptime.GetMilliseconds(), device + 1500);
  EXPECT_EQ(uptime.GetHundredths(), (device + 1500) / 10);
  // A later value of the device replaces the count, even a smaller one.
  uptime.SetFromDevice(200);
  clock.Advance(30);
  EXPECT_EQ(uptime.GetMilliseconds(), 230u);
  // A frozen clock stands at the device's value.
  uptime.Freeze(0);
  uptime.SetFromDevice(777);
  clock.Advance(50);
  EXPECT_EQ(uptime.GetMilliseconds(), 777u);
}

}  // namespace
