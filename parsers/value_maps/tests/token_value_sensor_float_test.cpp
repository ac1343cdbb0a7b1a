#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "parsers/framework/token.h"
#include "parsers/value_maps/token_value_sensor_float.h"

using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenValueSensorFloat;

namespace {

ULONG Pattern(std::int32_t value) { return static_cast<ULONG>(value); }

TEST(TokenValueSensorFloatTest, SamplesInSinglePrecision) {
  struct Case {
    float reading, factor, offset;
    ULONG sample;
  } cases[] = {
      {121.37f, 10, 0, 1213},
      {3.99f, 1, 0, 3},
      {-0.5f, 100, 0, Pattern(-50)},
      // Both steps in single precision: the float 134.2 times 10 rounds to
      // 1342 as a float, where the same product in double is 1341.99997.
      {134.2f, 10, 0, 1342},
      {-3.99f, 1, 0, Pattern(-3)},
      {20.0f, 10, -273.15f, Pattern(-2531)},
      {0.0f, 10, 0, 0},
      {2147483520.0f, 1, 0, 2147483520u},  // the largest float below 2^31
      {-2147483520.0f, 1, 0, Pattern(-2147483520)},
  };
  for (const Case& c : cases) {
    CTokenValueSensorFloat value("{5B6C7D8E-0000-0000-0000-000000000001}", c.reading, c.factor, c.offset);
    ASSERT_EQ(value.GetValue().vt, VT_UI4) << c.reading;
    EXPECT_EQ(value.GetValue().ulVal, c.sample) << c.reading;
    EXPECT_EQ(value.GetAddressing(), 2);
  }
  // What a double product would have given, so that the case above keeps
  // its meaning.
  EXPECT_EQ(static_cast<long long>(134.2f * 10.0), 1341);
}

TEST(TokenValueSensorFloatTest, AReadingWithoutAWholeSampleGivesNoSample) {
  const float readings[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 1e19f, -1e30f,
                            // Beyond the signed 32 bits the record's readers take back, and
                            // the pattern that marks a row without a value.
                            2147483648.0f, 4294967296.0f, 3e9f, -2147483648.0f};
  for (float reading : readings) {
    CTokenValueSensorFloat value("Sensor01", reading, 1, 0);
    EXPECT_EQ(value.GetValue().vt, VT_EMPTY) << reading;
    CTokenGeneric token;
    token.AddValue(value);
    EXPECT_TRUE(token.ByName().IsEmpty()) << reading;
  }
}

TEST(TokenValueSensorFloatTest, ASampleReachesTheTokenUnderItsKey) {
  CTokenGeneric token;
  token.AddValue(CTokenValueSensorFloat("Sensor02", 12.5f, 10, 0));
  ASSERT_EQ(token.ByName().Items().count("Sensor02"), 1u);
  EXPECT_EQ(token.ByName().Items().at("Sensor02"), 125u);
}

}  // namespace
