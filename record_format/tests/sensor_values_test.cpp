// The one definition of how a sensor's raw samples become values and texts,
// and of the sample, time-line and interval arithmetic that the parser and
// every reader share.
#include <gtest/gtest.h>

#include "record_format/sensors.h"

namespace kelo::record_format {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

using sensor::Scaling;

TEST(SensorValuesTest, ScalingLeavesOutAZeroOrMissingFactorAndDivisor) {
  struct Case {
    Scaling scaling;
    LONG raw;
    double expected;
  };
  const Case cases[] = {
      {{}, 1234, 1234.0},                          // nothing stored: the raw value
      {{0.0, 0.0, 0.0}, 1234, 1234.0},             // factor and divisor stored as 0
      {{0.0, 1.0, 5.0}, -10, -5.0},                // a negative raw value stays negative
      {{0.1, 0.0, -20.0}, 1234, 103.4},
      {{1.0, 4.0, 0.0}, 10, 2.5},
      {{0.1, 1.0, 0.0}, -5, -0.5},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(sensor::Scale(c.raw, c.scaling), c.expected, 1e-9)
        << c.scaling.factor << " " << c.scaling.divisor << " " << c.scaling.offset << " " << c.raw;
  }
}

TEST(SensorValuesTest, ValuesShowTheStoredDecimalsOrThoseOfTheFactor) {
  struct Case {
    double factor;
    ULONG decimals;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {0.1, sensor::kNoDecimals, 23.456, "23.5"},
      {0.1, 2, 23.456, "23.46"},
      {0.1, kAllOnes, 23.456, "23.5"},
      {0.0, sensor::kNoDecimals, 1.5, "1.500000000"},
      {1.0, sensor::kNoDecimals, 2.5, "3"},  // halves away from zero
      {1.0, 12, 7.25, "7"},                  // outside 1 to 9: no decimals
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sensor::FormatValue(c.value, {c.factor, 1.0, 0.0, c.decimals}), c.expected) << c.value;
  }
  EXPECT_EQ(sensor::FormatValue(sensor::kMissingSample, {}), "");
  // A row without a value of the sensor: no value at that time, shown blank.
  EXPECT_EQ(sensor::Scale(sensor::kNoValue, {0.1, 1.0, 5.0, 1}), sensor::kMissingSample);
  EXPECT_EQ(sensor::FormatValue(sensor::Scale(sensor::kNoValue, {}), {}), "");
  EXPECT_DOUBLE_EQ(sensor::Scale(sensor::kNoValue + 1, {}), -2147483647.0);
}

TEST(SensorValuesTest, ElapsedTimeAtAFixedInterval) {
  const double two_seconds = 2.0 / 86400.0;
  EXPECT_EQ(sensors::ElapsedSeconds(10, two_seconds), 20u);
  EXPECT_EQ(sensors::ElapsedSeconds(0, two_seconds), 0u);
  EXPECT_EQ(sensors::ElapsedSeconds(5, 0.0), 0u);
  EXPECT_EQ(sensors::ElapsedSeconds(2, 1e30), sensors::kNoElapsedTime);
  // A whole second stored as a fraction of a day reads back whole.
  for (int seconds : {1, 7, 59, 3601}) EXPECT_EQ(sensors::WholeSeconds(seconds / 86400.0), seconds);
}

TEST(SensorValuesTest, ATimeLineEntryHoldsHundredthsUpToWhatThirtyTwoBitsHold) {
  struct Case {
    LONGLONG seconds;
    std::optional<ULONG> entry;
  };
  const Case cases[] = {
      {0, 0u},
      {600, 60000u},
      {42949672, 4294967200u},  // the last whole second 32 bits of hundredths hold
      {42949673, std::nullopt},  // would wrap to 4 s
      {-1, std::nullopt},
      {std::numeric_limits<LONGLONG>::max(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(sensors::TimeLineEntry(c.seconds), c.entry) << c.seconds;
}

TEST(SensorValuesTest, SamplesAndTimesAreFourBytesEach) {
  CKeloStorage node = CKeloStorage::CreateTemporary(1);
  CKeloStream samples = node.CreateStream("Sensor01");
  CKeloStream times = node.CreateStream("0209.TimeLine");
  ASSERT_TRUE(samples.IsValid() && times.IsValid());
  for (LONG raw : {250, -10, 1341}) ASSERT_TRUE(sensor::AppendSample(samples, raw));
  for (ULONG hundredths : {0u, 12345u, 9000u}) ASSERT_TRUE(time_line::Append(times, hundredths));
  EXPECT_EQ(samples.GetSize(), 12u);

  LONG raw = 0;
  ASSERT_TRUE(sensor::ReadSample(samples, 1, sensor::kSampleBytes, raw));
  EXPECT_EQ(raw, -10);
  EXPECT_FALSE(sensor::ReadSample(samples, 3, sensor::kSampleBytes, raw)) << "past the end";
  EXPECT_FALSE(sensor::ReadSample(samples, 0, 0, raw)) << "no sample size";
  ASSERT_TRUE(sensor::ReadSample(samples, 2, 2, raw)) << "a sample size of 2 steps 2 bytes";

  ULONG seconds = 0;
  ASSERT_TRUE(time_line::ReadSeconds(times, 1, seconds));
  EXPECT_EQ(seconds, 123u);
  EXPECT_FALSE(time_line::ReadSeconds(times, 3, seconds));
  EXPECT_FALSE(time_line::ReadSeconds(CKeloStream(), 0, seconds));
}

}  // namespace
}  // namespace kelo::record_format
