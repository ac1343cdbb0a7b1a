// Sensors: description values, scaling, the missing-sample marker, sample
// timing, index access and the channel component created by class id.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "store/kelo_store_channel.h"
#include "store/kelo_store_sensors.h"
#include "store/tests/channel_plugin/test_channel.h"
#include "store/tests/measurement_fixture.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

using kelo::corelib::CKeloStorage;

namespace {

// layout_ builds its nodes below root_. In these tests AddSensors comes before any AddSensor call,
// since it provides the sensors node the others go under.
class SensorTest : public StoreTest {
 protected:
  RecordLayout layout_{root_};
};

// An empty optional means the property is not written at all, which is not the same as storing 0
// or 1.
struct ScalingCase {
  const char* what;
  std::optional<double> factor, divisor, offset;
  std::optional<ULONG> decimals;
  LONG raw;
  double value;
  // For the divisor case, a factor of 1.0 gives no decimals and 0.5 has to come out as "1", not as
  // "0" the way rounding half to even would have it.
  const char* text;
};

// The value is raw * factor / divisor + offset, for example 10 * 1.0 / 4.0 - 2.0 = 0.5. The number
// of decimals comes from property 20 if stored, else from the factor (0.1 gives one), else it is
// nine.
TEST_F(SensorTest, RawSamplesScaleAndFormatAsTheSensorSays) {
  const ScalingCase cases[] = {
      {"nothing stored: raw value, nine decimals", {}, {}, {}, {}, -10, -10.0, "-10.000000000"},
      {"factor with its decimals", 0.1, {}, {}, {}, 235, 23.5, "23.5"},
      {"stored decimals win over the factor", 0.1, {}, {}, 2u, 23456, 2345.6, "2345.60"},
      {"divisor and offset", 1.0, 4.0, -2.0, {}, 10, 0.5, "1"},
      {"a divisor of 0 divides nothing", 2.0, 0.0, 0.0, 1u, 7, 14.0, "14.0"},
      {"negative raw pattern stays signed", 0.01, {}, 5.0, 2u, -250, 2.5, "2.50"},
  };
  layout_.AddSensors(kSecond);
  int n = 0;
  for (const ScalingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cast keeps the bit pattern, so -10 is stored as 0xFFFFFFF6 and the sensor has to read it
    // back as a signed number.
    CKeloStorage node = layout_.AddSensor(("S" + std::to_string(++n)).c_str(), {static_cast<ULONG>(c.raw)});
    if (c.factor) SetDouble(node, 12, *c.factor);
    if (c.divisor) SetDouble(node, 13, *c.divisor);
    if (c.offset) SetDouble(node, 14, *c.offset);
    if (c.decimals) SetULong(node, 20, *c.decimals);
    CKeloStoreSensor sensor(node);
    // Scaling a given raw value and reading the stored sample have to agree, and so do the two
    // ways of formatting.
    EXPECT_DOUBLE_EQ(sensor.Scale(c.raw, false), c.value);
    EXPECT_DOUBLE_EQ(sensor.GetSample(0, false), c.value);
    EXPECT_STREQ(sensor.FormatSample(0, false), c.text);
    EXPECT_STREQ(sensor.FormatRaw(c.raw, false), c.text);
  }
}

// The stream holds three samples of four bytes, so index 2 is the last one and index 3 starts
// right at the end. Without a usable sample size or stream no index is valid.
TEST_F(SensorTest, SamplesThatDoNotExistGiveTheMarkerAndNoText) {
  layout_.AddSensors(kSecond);
  struct Case {
    const char* what;
    std::optional<LONG> sampleSize;
    bool stream;
    // For the largest index, 0x7FFFFFFF * 4 does not fit in 32 bits, so a wrapped offset must not
    // slip past the check against the end.
    ULONG index;
    double value;
  };
  const Case cases[] = {
      {"first sample", 4, true, 0, 11},
      {"last sample", 4, true, 2, 33},
      {"past the end", 4, true, 3, kMissingSample},
      {"far past the end", 4, true, 0x7FFFFFFF, kMissingSample},
      {"no sample size", {}, true, 0, kMissingSample},
      {"a sample size of 0", 0, true, 2, kMissingSample},
      {"a negative sample size", -4, true, 1, kMissingSample},
      {"no stream of the node's name", 4, false, 0, kMissingSample},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built with AddSection instead of AddSensor, so that the sample size and the stream can be
    // left out case by case.
    CKeloStorage node = AddSection(layout_.sensors, ("S" + std::to_string(++n)).c_str(), Section::Sensor);
    if (c.sampleSize) {
      ASSERT_TRUE(node.CreateProperty(6).SetValueLong(*c.sampleSize, false, true));
    }
    if (c.stream) WriteValues(node, {11, 22, 33});
    CKeloStoreSensor sensor(node);
    EXPECT_EQ(sensor.GetSample(c.index, false), c.value);
    // A missing sample is formatted as empty text; the marker must never be shown as a number.
    if (c.value == kMissingSample) {
      EXPECT_STREQ(sensor.FormatSample(c.index, false), "");
    }
  }
  // A store without a node reads as a sensor without anything.
  CKeloStoreSensor none;
  EXPECT_EQ(none.GetSample(0, true), kMissingSample);
  // 1.0 is the neutral divisor: dividing by it leaves a value as it is.
  EXPECT_EQ(none.GetDivisor(true), 1.0);
  EXPECT_EQ(none.GetDecimals(true), CKeloStoreSensor::kNoDecimals);
  EXPECT_TRUE(none.GetChannel() == nullptr);
}

TEST_F(SensorTest, DescriptionIsReadOnceUntilRefreshed) {
  layout_.AddSensors(kSecond);
  // The raw sample stays 100 throughout, so 10.0 and then 50.0 can come only from the factors 0.1
  // and 0.5.
  CKeloStorage node = layout_.AddSensor("Sensor01", {100});
  SetText(node, 8, "Chamber");
  SetDouble(node, 12, 0.1);
  ASSERT_TRUE(node.CreateProperty(17).SetValueBool(true, false, true));
  CKeloStoreSensor sensor(node);
  EXPECT_STREQ(sensor.GetDisplayName(false), "Chamber");
  EXPECT_DOUBLE_EQ(sensor.GetSample(0, false), 10.0);
  EXPECT_TRUE(sensor.IsShown());
  EXPECT_EQ(sensor.GetSampleSize(false), 4);
  // Properties that were never written read as 0 or as empty text.
  EXPECT_EQ(sensor.GetRangeValue(false), 0);
  EXPECT_STREQ(sensor.GetTypeText(false), "");

  SetText(node, 8, "Wall");
  SetDouble(node, 12, 0.5);
  // The node has changed, but calls without refresh keep answering with what was read first.
  EXPECT_STREQ(sensor.GetDisplayName(false), "Chamber");
  EXPECT_DOUBLE_EQ(sensor.GetSample(0, false), 10.0);
  EXPECT_STREQ(sensor.GetDisplayName(true), "Wall");
  // The refreshed factor is kept, so the plain GetSample call that follows already uses it: 100 *
  // 0.5 = 50.
  EXPECT_DOUBLE_EQ(sensor.GetFactor(true), 0.5);
  EXPECT_DOUBLE_EQ(sensor.GetSample(0, false), 50.0);
}

TEST_F(SensorTest, ElapsedTimeComesFromTheTimeLineElseTheInterval) {
  layout_.AddSensors(2 * kSecond);
  CKeloStoreSensors sensors(layout_.sensors);
  // No time line exists yet, so the index is multiplied by the interval: 10 * 2 s = 20 s.
  EXPECT_EQ(sensors.GetElapsed(10, false), 20u);
  EXPECT_EQ(sensors.GetElapsed(0, false), 0u);

  CKeloStorage timeLine = AddSection(layout_.device, Section::TimeLine);
  // The entries count hundredths of a second, and the result is cut to whole seconds: 2050 and
  // 2099 both give 20.
  std::initializer_list<ULONG> entries = {0, 150, 2050, 2099};
  WriteValues(timeLine, entries);
  // The interval would give 4 here, so 20 proves that the time line is used.
  EXPECT_EQ(sensors.GetElapsed(2, false), 20u);
  EXPECT_EQ(sensors.GetElapsed(3, false), 20u);
  // An index the time line does not reach falls back to the interval
  // instead of reading what lies beyond the line's end.
  EXPECT_EQ(sensors.GetElapsed(10, false), 20u);

  // The interval is cached until refreshed.
  SetDouble(layout_.sensors, 4, 3 * kSecond);
  EXPECT_EQ(sensors.GetElapsed(10, false), 20u);
  // Index 10 still lies beyond the four entries, so the new interval applies: 10 * 3 s = 30 s.
  EXPECT_EQ(sensors.GetElapsed(10, true), 30u);
  EXPECT_DOUBLE_EQ(sensors.GetSampleInterval(false), 3 * kSecond);

  CKeloStoreSensors none;
  // Without a node the span still has to be valid; its length is zero, as the elapsed time below
  // shows.
  EXPECT_EQ(none.GetSampleInterval(true).GetStatus(), COleDateTimeSpan::valid);
  EXPECT_EQ(none.GetElapsed(5, true), 0u);
}

TEST_F(SensorTest, SensorsByIndexAndByName) {
  layout_.AddSensors(kSecond);
  layout_.AddSensor("Sensor01", {1});
  layout_.AddSensor("Sensor02", {2});
  CKeloStoreSensors sensors(layout_.sensors);
  ASSERT_EQ(sensors.GetCount(false), 2);
  // Indexes start at 0, so 2 is already out of range with two sensors.
  EXPECT_TRUE(sensors.GetSensor(2) == nullptr);
  auto second = sensors.GetSensor(1);
  ASSERT_TRUE(second);
  EXPECT_STREQ(second->GetName(), "Sensor02");
  // Without the index cache each call makes a new object. second is still held here, so the two
  // addresses cannot be equal by chance.
  EXPECT_NE(sensors.GetSensor(1).Get(), second.Get());

  // From here on the same index gives the same object again.
  sensors.SetIndexCache(true);
  auto cached = sensors.GetSensor(0);
  EXPECT_EQ(sensors.GetSensor(0).Get(), cached.Get());

  // The count stays as first counted until a recount.
  layout_.AddSensor("Sensor03", {3});
  // GetSensor checks against the count taken earlier, so the third sensor stays out of reach until
  // GetCount(true).
  EXPECT_TRUE(sensors.GetSensor(2) == nullptr);
  EXPECT_EQ(sensors.GetCount(true), 3);
  ASSERT_TRUE(sensors.GetSensor(2));

  auto byName = sensors.GetSensorByName("Sensor03");
  ASSERT_TRUE(byName);
  EXPECT_DOUBLE_EQ(byName->GetSample(0, false), 3.0);
  EXPECT_TRUE(sensors.GetSensorByName("Sensor09") == nullptr);
  EXPECT_TRUE(sensors.GetSensorByName(nullptr) == nullptr);
}

// Flag 2 adds one to the number and flag 1 puts it in parentheses, so number 4 with flags 3
// becomes "(5)".
TEST(SensorIndexText, NumbersAsLegendsShowThem) {
  struct Case {
    ULONG number, flags;
    const char* text;
  };
  for (const Case& c : {Case{0, 2, "1"}, Case{4, 3, "(5)"}, Case{7, 0, "7"}, Case{7, 1, "(7)"}}) {
    EXPECT_STREQ(CKeloStoreSensor::FormatIndex(c.number, c.flags), c.text) << c.number << "/" << c.flags;
  }
}

class SensorChannelTest : public SensorTest {
 protected:
  void SetUp() override {
    SensorTest::SetUp();
    layout_.AddSensors(kSecond);
    node_ = layout_.AddSensor("Sensor01", {1, 2, 3});
    // Property 4 holds the class id text from which GetChannel creates the component.
    SetText(node_, 4, kStoreTestChannelClassText);
  }
  CKeloStorage node_;
};

// Depends on the test channel being registered on the machine. Its texts carry a running call
// number, which shows when the store asks the component again and when it uses the answer it has.
TEST_F(SensorChannelTest, ChannelIsCreatedByClassIdAndBoundToTheRecord) {
  CKeloStoreSensor sensor(node_);
  auto channel = sensor.GetChannel();
  ASSERT_TRUE(channel) << "test channel not registered in " << KELO_BUILD_REGISTRY_DIR;
  // The name is the path of the sensor node and the count equals the children of root_, so the
  // channel was given both the sensor and its record.
  EXPECT_STREQ(channel->GetName(), node_.GetPath());
  EXPECT_EQ(channel->GetCount(), root_.GetChildCount());

  // One call per index; refresh asks again.
  EXPECT_STREQ(channel->GetValueText(2, false), "value 2");
  EXPECT_STREQ(channel->GetTimeText(2, false), "call 1");
  EXPECT_STREQ(channel->GetTimeText(2, true), "call 2");
  // Only one index is remembered: moving to index 1 makes call 3.
  EXPECT_STREQ(channel->GetValueText(1, false), "value 1");
  EXPECT_STREQ(channel->GetTimeText(1, false), "call 3");

  // A failed read shows nothing and is asked for again.
  EXPECT_STREQ(channel->GetValueText(-1, false), "");
  EXPECT_STREQ(channel->GetTimeText(-1, false), "");
  EXPECT_STREQ(channel->GetTimeText(1, false), "call 6");
}

TEST_F(SensorChannelTest, NoChannelWithoutRecordOrClass) {
  // A sensor of a configured device, not below a record.
  CKeloStorage device = AddSection(NewMemoryRoot(), "Device", Section::Device);
  CKeloStorage sensors = AddSection(device, Section::Sensors);
  CKeloStorage outside = AddSection(sensors, "Sensor01", Section::Sensor);
  // The class text is a working one, so the missing record is the only reason for getting no
  // channel.
  SetText(outside, 4, kStoreTestChannelClassText);
  EXPECT_TRUE(CKeloStoreSensor(outside).GetChannel() == nullptr);

  // No text, a name, an unknown class, and a class that would give a
  // channel but is not registered as one.
  for (LPCSTR text : {"", "Quorvane.Kelo.Channel.Sensor", "{00000000-0000-0000-0000-0000000000AB}",
                      kStoreTestOtherClassText}) {
    // node_ does lie below a record, so here the text alone decides. A new sensor is made for each
    // text because a sensor keeps what it has read.
    SetText(node_, 4, text);
    EXPECT_TRUE(CKeloStoreSensor(node_).GetChannel() == nullptr) << text;
  }

  CKeloStoreChannel empty;
  EXPECT_EQ(empty.GetCount(), 0u);
  EXPECT_STREQ(empty.GetName(), "");
  EXPECT_STREQ(empty.GetValueText(0, true), "");
}

}  // namespace
}  // namespace kelo::store::test
