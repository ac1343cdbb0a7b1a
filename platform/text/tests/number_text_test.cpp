/*
 * Checks that numbers are parsed and printed in one fixed form, with a point as the decimal sign,
 * whatever locale the process runs in. Parsing takes the whole text or answers nullopt, also for
 * values out of range. Printing without a digit count gives a short text that parses back to the
 * same double.
 */
#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "platform/text/testing/scoped_locale.h"

namespace {

using kelo::text::testing::kGermanLocale;
using kelo::text::testing::ScopedLocale;

using namespace kelo::text;

TEST(NumberText, ParsesWholeTextsOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1.5", 1.5}, {"-0.25", -0.25}, {"+3", 3.0}, {"1e3", 1000.0}, {".5", 0.5},
      {"1,5", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"", std::nullopt},
      {"abc", std::nullopt}, {"+-1", std::nullopt}, {"1e999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDouble(c.text), c.value) << c.text;

  // The limits themselves parse, and one step beyond them gives nullopt instead of a wrapped or
  // clamped value.
  EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(ParseUInt64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(ParseUInt64("-1"), std::nullopt);
  EXPECT_EQ(ParseInt64("12x"), std::nullopt);
}

TEST(NumberText, PrintsShortestAndFixedForms) {
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  EXPECT_EQ(FormatDouble(1e300), "1e+300");
  EXPECT_EQ(FormatDouble(-2.5), "-2.5");
  // The double nearest to 2.345 lies slightly above it, so rounding to two places goes up.
  EXPECT_EQ(FormatDouble(2.345, 2), "2.35");
  EXPECT_EQ(FormatDouble(2.0, 0), "2");
  EXPECT_EQ(FormatDouble(1e20, 1), "100000000000000000000.0");
  for (double v : {0.1, 1.0 / 3.0, 123456.789e-20, std::numeric_limits<double>::max()})
    EXPECT_EQ(ParseDouble(FormatDouble(v)), v);
  EXPECT_EQ(FormatInt64(-42), "-42");
}

TEST(NumberText, IgnoresTheProcessLocale) {
  ScopedLocale german(LC_NUMERIC, kGermanLocale);
  // Without the German locale in force, the checks below would pass without proving anything, so a
  // missing locale fails the test.
  ASSERT_TRUE(german.switched()) << kGermanLocale << " is not installed (scripts/setup.sh generates it)";
  EXPECT_EQ(ParseDouble("1.5"), 1.5);
  EXPECT_EQ(FormatDouble(1.5, 1), "1.5");
}

}  // namespace
