/*
 * Checks that the sealing sections write only what they are asked for and leave values already
 * stored alone. WriteSection is called on a device storage, and the child it creates is then
 * looked up by class id.
 */
#include <gtest/gtest.h>

#include "devices/framework/sealing_sections.h"
#include "devices/framework/tests/device_fixture.h"

using kelo::devices::CKeloStoreSealingLimits;
using kelo::devices::CKeloStoreSealingMiscellaneous;

namespace {

using kelo::storage::sofNoCreate;
using kelo::storage::sptTime;
using kelo::corelib::CKeloStorage;

class SealingSectionsTest : public DeviceFixture {};

TEST_F(SealingSectionsTest, LimitsAndMiscellaneousKeepTheUsersValues) {
  CKeloStorage device = list_.CreateUniqueStorage();
  // An empty selection counts as nothing written: the call returns false and no child section
  // appears.
  EXPECT_FALSE(CKeloStoreSealingLimits::WriteSection(device, 0));
  EXPECT_TRUE(ChildNames(device).empty());

  ASSERT_TRUE(CKeloStoreSealingLimits::WriteSection(device, CKeloStoreSealingLimits::kTemperatureDifference));
  CKeloStorage limits = device.GetStorage(CKeloStoreSealingLimits::GetClassId());
  ASSERT_TRUE(limits.IsValid());
  EXPECT_TRUE(limits.GetProperty(3, sofNoCreate).IsValid());
  CKeloStorage temperature = limits.GetStorage("LimitTemperature");
  EXPECT_EQ(temperature.GetProperty(4, sofNoCreate).GetValueULong(), 5u);
  // The test module has no texts of its own for the sealing labels: they
  // stay empty, the mask comes from the shared texts.
  EXPECT_EQ(temperature.GetProperty(4, sofNoCreate).GetName(), "");
  EXPECT_EQ(temperature.GetProperty(4, sofNoCreate).GetMask(), "(0|[1-9][0-9]*)?");

  // The section exists with property 4 at 12 before WriteSection runs. The call has to reuse it,
  // keep the 12, and still add what is absent, here property 5 with its time type.
  CKeloStorage misc = device.CreateStorage("1001.Seal.Misc");
  misc.SetClass(CKeloStoreSealingMiscellaneous::GetClassId());
  misc.GetProperty(4).SetValueULong(12, false, true);
  ASSERT_TRUE(CKeloStoreSealingMiscellaneous::WriteSection(device));
  EXPECT_EQ(misc.GetProperty(4, sofNoCreate).GetValueULong(), 12u);
  EXPECT_EQ(misc.GetProperty(5, sofNoCreate).GetType(), static_cast<ULONG>(sptTime));
}

}  // namespace
