/*
 * Exercises the property describers against a storage created fresh for the test and reads the
 * results back by entry name and numeric property id. A describer is bound to an entry by Create,
 * and its setters then write that entry's properties, so the tests call Create first except where
 * they check that unbound setters return false. A repeated description is played by creating
 * another describer on the same entry name. What matters then is which properties keep their first
 * value and which follow the latest call.
 */
#include <gtest/gtest.h>

#include "devices/framework/prop_describers.h"
#include "devices/framework/tests/device_fixture.h"

using kelo::devices::CPropCalculatedValueZero;
using kelo::devices::CPropCharacteristicLine;
using kelo::devices::CPropEvaluationSaturatedSteam;
using kelo::devices::CPropSensor;

using kelo::record_format::Section;
using kelo::record_format::SectionClass;

namespace {

using kelo::storage::sofNoCreate;
using kelo::storage::spdDevice;
using kelo::storage::spdRecord;
using kelo::storage::speDevice;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

class PropDescribersTest : public DeviceFixture {
 protected:
  CKeloStorage NewSection() { return list_.CreateUniqueStorage(); }
};

TEST_F(PropDescribersTest, SettersBeforeCreateWriteNothing) {
  CPropSensor sensor;
  EXPECT_FALSE(sensor.SetIndex(1));
  EXPECT_FALSE(sensor.SetColor(30107, 0xFF));
  CPropCalculatedValueZero zero;
  EXPECT_FALSE(zero.SetHeatResistance(30530, 10.0, 30543, 30544, 0, 0));
  CPropCharacteristicLine line;
  EXPECT_FALSE(line.SetSetPoint(30420, 121.0, 30441, 30442));
  EXPECT_FALSE(line.GetStorage().IsValid());
}

TEST_F(PropDescribersTest, SensorWithUpdateFlagKeepsTheUsersColourAndRewritesItsLook) {
  CKeloStorage section = NewSection();
  CPropSensor first;
  ASSERT_TRUE(first.Create("Sensor01", section));
  ASSERT_TRUE(first.SetColor(30107, 0x0000FF));
  CKeloProperty colour = section.GetStorage("Sensor01").GetProperty(16, sofNoCreate);
  // Plays the user's edit: the value goes from 0x0000FF to 0x00FF00. Display is cleared as well,
  // so that the later check can tell a rewritten display from one left alone.
  colour.SetValueULong(0x00FF00, false, true);
  colour.SetDisplay(0);

  // The argument 1 is the update flag. SetColor asks for 0x0000FF again, yet 0x00FF00 must survive
  // while name and display are written anew. The colour handle fetched earlier sees this because
  // it refers to the same stored property.
  CPropSensor again(1);
  ASSERT_TRUE(again.Create("Sensor01", section));
  EXPECT_TRUE(again.SetColor(30107, 0x0000FF));
  EXPECT_EQ(colour.GetValueULong(), 0x00FF00u);
  EXPECT_EQ(colour.GetDisplay(), static_cast<ULONG>(spdDevice | spdRecord));
  EXPECT_EQ(colour.GetName(), kelo::devices::LoadText(30107));
  EXPECT_TRUE(section.GetStorage("Sensor01").IsClass(SectionClass(Section::Sensor)));
}

TEST_F(PropDescribersTest, ZeroValueKeepsItsFiguresAndFollowsTheSensor) {
  CKeloStorage section = NewSection();
  // Both rounds describe CalculatedValue01. The first stores 10.0 and Sensor01; the second offers
  // 99.0 and Sensor02. Properties 4096 and 4099 must still read 10.0, while 4101 must have moved
  // on to Sensor02.
  for (auto [figure, sensor] : {std::pair{10.0, u"Sensor01"}, std::pair{99.0, u"Sensor02"}}) {
    CPropCalculatedValueZero zero;
    ASSERT_TRUE(zero.Create(u"CalculatedValue", u"01", section));
    EXPECT_TRUE(zero.SetHeatResistance(30530, figure, 30543, 30544, spuRequired, 0));
    EXPECT_TRUE(zero.SetTolerance(30533, figure, 30543, 30544));
    EXPECT_TRUE(zero.SetSensor(sensor));
  }
  CKeloStorage entry = section.GetStorage("CalculatedValue01");
  EXPECT_TRUE(entry.IsClass(SectionClass(Section::CalculatedValue)));
  EXPECT_DOUBLE_EQ(entry.GetProperty(4096, sofNoCreate).GetValueDouble(), 10.0);
  EXPECT_DOUBLE_EQ(entry.GetProperty(4099, sofNoCreate).GetValueDouble(), 10.0);
  EXPECT_EQ(entry.GetProperty(4101, sofNoCreate).Build(), "Sensor02");
  EXPECT_EQ(entry.GetProperty(4096, sofNoCreate).GetEdit(), static_cast<ULONG>(speDevice));
}

TEST_F(PropDescribersTest, EntriesAreNamedByPrefixAndIndex) {
  CKeloStorage section = NewSection();
  CPropCharacteristicLine line;
  // The entry name is the prefix with the index appended as text, so "Line" and "02" give
  // "Line02", leading zero included.
  ASSERT_TRUE(line.Create(u"Line", u"02", section));
  EXPECT_TRUE(section.GetStorage("Line02").IsClass(SectionClass(Section::Line)));
  CPropEvaluationSaturatedSteam steam;
  ASSERT_TRUE(steam.Create(u"Evaluation", u"01", section));
  EXPECT_TRUE(steam.SetKey(u"{C6542697-CB42-44D0-8C93-9AAEE1EDCC16}"));
  EXPECT_TRUE(steam.SetType(30621, 1, 30641));
  EXPECT_TRUE(steam.SetSourceSensor(u"Sensor02"));
  CKeloStorage entry = section.GetStorage("Evaluation01");
  EXPECT_TRUE(entry.IsClass(SectionClass(Section::Evaluation)));
  EXPECT_EQ(entry.GetProperty(4096, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(entry.GetProperty(4097, sofNoCreate).Build(), "Sensor02");
}

}  // namespace
