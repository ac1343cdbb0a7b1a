/*
 * Pins down which texts the ISO parser accepts and the exact millisecond counts it returns.
 * Accepted and refused texts sit in separate tables, and each case checks the result together with
 * the error byte, because 0 is also the correct count for 1970-01-01.
 */
#include "platform/corelib/date_time/iso_date_time_parser.h"

#include <gtest/gtest.h>

using kelo::corelib::ParseIsoToUnixMilliseconds;
using kelo::corelib::kIsoZoneWithoutColon;

namespace {

constexpr std::int64_t kLeapNoon = 1582979400000LL;  // 2020-02-29 12:30 UTC
constexpr std::int64_t kHour = 3600000;

struct IsoCase {
  const char* text;
  int options;
  std::int64_t expected;
};

// Offsets are subtracted to reach UTC: 12:30+01:00 is an hour earlier than kLeapNoon, 12:30 -02:30
// two and a half hours later.
TEST(IsoDateTimeParserTest, ReadsDatesTimesAndZones) {
  const IsoCase cases[] = {
      {"1970-01-01", 0, 0},
      {"2020-02-29T12:30:45.5Z", 0, 1582979445500LL},
      {"2020-02-29 12:30", 0, kLeapNoon},
      {"2020-02-29 12:30+01:00", 0, kLeapNoon - kHour},
      {"2020-02-29 12:30+0100", kIsoZoneWithoutColon, kLeapNoon - kHour},
      {"2020-02-29 12:30 -02:30", 0, kLeapNoon + 2 * kHour + kHour / 2},
      {"2020-01-01 12:00Z abc", 0, 1577880000000LL},  // text after a zone is ignored
      {"2020-01-01 24:00", 0, 1577923200000LL},        // = 2020-01-02 00:00
      {"2020-02-31", 0, 1583107200000LL},              // runs on into 2 March
      {"2020-02-29T12:30:45.123Z", 0, 1582979445123LL},  // exact milliseconds
      {"2020-02-29T12:30:45.9999Z", 0, 1582979445999LL},
      {"1969-12-31T23:59:59Z", 0, -1000},
      {"2100-06-01T00:00:00Z", 0, 4115491200000LL},  // after 2038
      {"9999-12-31T23:59:59.999Z", 0, 253402300799999LL},
  };
  for (const IsoCase& c : cases) {
    // Starts at a value the parser does not report, so reading 0 afterwards proves that success
    // was written.
    BYTE error = 7;
    EXPECT_EQ(ParseIsoToUnixMilliseconds(c.text, &error, c.options), c.expected) << c.text;
    EXPECT_EQ(error, 0) << c.text;
  }
}

// The option selects one zone form and refuses the other. The expected column is not read here;
// the loop compares with 0 directly.
TEST(IsoDateTimeParserTest, MalformedTextsAreErrors) {
  const IsoCase cases[] = {
      {"2020-02-29 12:30+0100", 0, 0},
      {"2020-02-29 12:30+01:00", kIsoZoneWithoutColon, 0},
      {"2020-13-01", 0, 0},
      {"2020-00-10", 0, 0},
      {"2020-01-01 25:00", 0, 0},
      {"2020-01-01 12:60", 0, 0},
      {"2020-01-01 abc", 0, 0},
      {"2020-01-01 12:00+15:00", 0, 0},
      {"2020-01-01 12:00 x", 0, 0},
      {"20-01-01", 0, 0},
      {"", 0, 0},
      {"-4714-01-01", 0, 0},  // before the Julian epoch: an error, not a value
      {"-9999-12-31", 0, 0},
  };
  for (const IsoCase& c : cases) {
    // Starts as success, so a parser that forgot to report the failure would be noticed.
    BYTE error = 0;
    EXPECT_EQ(ParseIsoToUnixMilliseconds(c.text, &error, c.options), 0) << c.text;
    EXPECT_EQ(error, 1) << c.text;
  }
}

TEST(IsoDateTimeParserTest, NullArgumentsLeaveTheErrorByteAlone) {
  // Neither 0 nor 1, so any write to the byte would show.
  BYTE error = 9;
  EXPECT_EQ(ParseIsoToUnixMilliseconds(nullptr, &error, 0), 0);
  EXPECT_EQ(error, 9);
  EXPECT_EQ(ParseIsoToUnixMilliseconds("2020-01-01", nullptr, 0), 0);
}

}  // namespace
