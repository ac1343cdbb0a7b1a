/*
 * Exercises COleDateTimeSpanExt: adding counts, reading them from text, formatting total hours and
 * the parsers for separated, clock and unit texts. Expected lengths are written in seconds and
 * converted to days, the unit of m_span. Most parser tests start from a span of five hours, so
 * that a failed parse has to clear an old value visibly instead of leaving it behind.
 */
#include "platform/corelib/date_time/ole_date_time_span_ext.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/text/testing/scoped_locale.h"

using kelo::corelib::COleDateTimeSpanExt;

namespace {

using kelo::text::testing::kGermanLocale;
using kelo::text::testing::ScopedLocale;

constexpr double kSecond = 1.0 / 86400;

COleDateTimeSpanExt Span(LONG days, int hours, int minutes, int seconds) {
  return COleDateTimeSpanExt(COleDateTimeSpan(days, hours, minutes, seconds));
}

// The tolerance is a thousandth of a second, enough for the rounding of day fractions. A failing
// ASSERT_TRUE leaves only this helper, so the calling test goes on with its next row.
void ExpectSpan(const COleDateTimeSpanExt& span, double days, const char* what) {
  ASSERT_TRUE(span.IsValid()) << what;
  EXPECT_NEAR(span.m_span, days, kSecond / 1000) << what;
}

// A null span counts as zero for the adders and becomes valid with the first addition.
TEST(OleDateTimeSpanExtTest, AddersStartFromANullSpan) {
  COleDateTimeSpanExt span;
  EXPECT_FALSE(span.IsValid());
  span.AddSeconds(30);
  ExpectSpan(span, 30 * kSecond, "30 s");
  span.AddSeconds(30);
  ExpectSpan(span, 60 * kSecond, "1 min");
  span.AddHours(2);
  span.AddDays(1);
  ExpectSpan(span, 1 + 2 / 24.0 + 60 * kSecond, "1 d 2 h 1 min");
  // Large counts are multiplied out without wrapping at 32 bits.
  ExpectSpan(COleDateTimeSpanExt::FromMinutes(100000000u), 100000000.0 / 1440, "1e8 min");
  // 2,000,000 hours are 7,200,000,000 seconds, more than 32 bits hold.
  ExpectSpan(COleDateTimeSpanExt::FromHours(2000000u), 2000000.0 / 24, "2e6 h");
}

// Blanks around the number and a leading plus are accepted; a minus, a fraction or trailing
// letters are not. 4294967296 is 2^32, one more than a 32-bit count can hold.
TEST(OleDateTimeSpanExtTest, CountTextsMustBeWellFormed) {
  struct Case {
    const char* text;
    bool ok;
    double seconds;
  } cases[] = {
      {"90", true, 90}, {" +15 ", true, 15}, {"0", true, 0},
      {"", false, 0}, {"abc", false, 0}, {"12abc", false, 0}, {"-5", false, 0},
      {"1.5", false, 0}, {"4294967296", false, 0},
  };
  for (const Case& c : cases) {
    COleDateTimeSpanExt span = COleDateTimeSpanExt::FromSeconds(c.text);
    EXPECT_EQ(span.IsValid(), c.ok) << c.text;
    if (c.ok) ExpectSpan(span, c.seconds * kSecond, c.text);
    // Malformed rows carry 0 seconds, so one expectation serves both outcomes: 60 + 90 for a good
    // text, 60 + 0 for a refused one.
    COleDateTimeSpanExt kept = COleDateTimeSpanExt::FromMinutes(1u);
    EXPECT_EQ(kept.AddSecondsText(c.text), c.ok) << c.text;
    ExpectSpan(kept, (60 + c.seconds) * kSecond, c.text);  // unchanged when malformed
  }
}

// %O stands for all hours of the span, days included: 1 d 2 h gives 26. Whole hours are cut off,
// so 59 minutes give 0, but 23:59:59.9 gives 24 because the fraction of a second is rounded up
// first. A doubled percent sign shields the O after it, and the other codes keep their usual
// meaning.
TEST(OleDateTimeSpanExtTest, FormatsTotalHours) {
  struct Case {
    COleDateTimeSpanExt span;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {Span(1, 2, 3, 4), "%O:%M:%S", "26:03:04"},
      {Span(2, 0, 0, 0), "%O", "48"},
      {Span(0, 0, 59, 0), "%O", "0"},
      {Span(0, 1, 0, 0), "%O%O h, %O", "11 h, 1"},
      {Span(0, 23, 59, 59) + COleDateTimeSpan(0.9 * kSecond), "%O", "24"},
      {Span(-1, 0, 0, 0), "%O", "-24"},
      {Span(0, 5, 0, 0), "100%% %O", "100% 5"},
      {Span(0, 5, 0, 0), "%%O", "%O"},
      {Span(3, 4, 5, 6), "%D %H", "3 04"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.span.Format(c.pattern), c.expected) << c.pattern;
  EXPECT_STREQ(COleDateTimeSpanExt().Format("%O:%M"), "");
}

// German number formatting groups thousands with a point, so a locale-dependent conversion could
// write 1200 as 1.200. The inner block ends the life of the locale object before the results are
// compared.
TEST(OleDateTimeSpanExtTest, NumbersIgnoreTheProcessLocale) {
  CString text;
  COleDateTimeSpanExt parsed;
  {
    ScopedLocale german(LC_ALL, kGermanLocale);
    // Without the switch the test would pass in the old locale and prove nothing, so it stops
    // here.
    ASSERT_TRUE(german.switched()) << kGermanLocale << " is not installed (scripts/setup.sh generates it)";
    text = Span(50, 0, 0, 0).Format("%O");
    parsed.ParseDuration("1200:00:00", ':', true);
  }
  EXPECT_STREQ(text, "1200");
  ExpectSpan(parsed, 50, "1200 h");
}

// With digitsOnly, letters within a part are skipped but every part must be present: "12min:34s"
// is valid, "12" is not. Without it, a missing trailing part is 0, so "01:02" as a duration is 1 h
// 2 min or 3720 s, while a part such as "1x" spoils the whole text.
TEST(OleDateTimeSpanExtTest, ParsesSeparatedParts) {
  struct Case {
    const char* text;
    bool duration;  // hours:minutes:seconds, else minutes:seconds
    bool digitsOnly;
    bool valid;
    double seconds;
  } cases[] = {
      {"12:34", false, true, true, 12 * 60 + 34},
      {"12", false, true, false, 0},
      {"12", false, false, true, 12 * 60},
      {"12min:34s", false, true, true, 12 * 60 + 34},
      {"12:34:56", false, false, false, 0},  // more parts than a minute text has
      {"1x:34", false, false, false, 0},
      {"01:02:03", true, true, true, 3723},
      {"01:02", true, true, false, 0},
      {"01:02", true, false, true, 3720},
      {"1:-2:3", true, false, false, 0},
  };
  for (const Case& c : cases) {
    COleDateTimeSpanExt span = COleDateTimeSpanExt::FromHours(5u);
    if (c.duration) {
      span.ParseDuration(c.text, ':', c.digitsOnly);
    } else {
      span.Parse(c.text, ':', c.digitsOnly);
    }
    EXPECT_EQ(span.IsValid(), c.valid) << c.text;
    if (c.valid) {
      ExpectSpan(span, c.seconds * kSecond, c.text);
    } else {
      // Failure must reset both the status and the number, or the five hours would still be
      // readable in m_span.
      EXPECT_EQ(span.GetStatus(), COleDateTimeSpan::null) << c.text;
      EXPECT_EQ(span.m_span, 0.0) << c.text;
    }
  }
  COleDateTimeSpanExt span;
  span.ParseDuration(nullptr, ':', false);
  EXPECT_EQ(span.GetStatus(), COleDateTimeSpan::null);
}

// ParseClock is more lenient than ParseDuration when digitsOnly is off: each part gives its
// leading count or 0, so " +1:x:7s" is 3600 + 0 + 7 = 3607 s. Hours may pass 24. With digitsOnly,
// the rows need three parts that each begin with a digit.
TEST(OleDateTimeSpanExtTest, ParsesClocks) {
  struct Case {
    const char* text;
    bool digitsOnly;
    bool valid;
    double seconds;
  } cases[] = {
      {"1:05:00", false, true, 3900},
      {"30:00:00", false, true, 108000},
      {"1:5", false, true, 3900},           // a missing part is 0
      {"2", false, true, 7200},
      {"", false, true, 0},
      {" +1:x:7s", false, true, 3607},      // leading counts; "x" is 0
      {"-1:00:10", false, true, 10},        // a sign is no count
      {"1:2:3:4", false, true, 3723},       // parts after the third ignored
      {"4294967296:0:0", false, false, 0},  // beyond 32 bits: none, not wrapped
      {"1:05:00", true, true, 3900},
      {"1h:05m:00s", true, true, 3900},
      {"1:05", true, false, 0},
      {"1::00", true, false, 0},
      {"x1:05:00", true, false, 0},
  };
  for (const Case& c : cases) {
    COleDateTimeSpanExt span = COleDateTimeSpanExt::FromHours(5u);
    span.ParseClock(c.text, ':', c.digitsOnly);
    EXPECT_EQ(span.IsValid(), c.valid) << c.text;
    if (c.valid) {
      ExpectSpan(span, c.seconds * kSecond, c.text);
    } else {
      EXPECT_EQ(span.GetStatus(), COleDateTimeSpan::null) << c.text;
    }
  }
  // Starting from five hours shows that a null text clears the span too, whereas an empty text
  // gives a valid zero.
  COleDateTimeSpanExt span = COleDateTimeSpanExt::FromHours(5u);
  span.ParseClock(nullptr, ':', false);
  EXPECT_EQ(span.GetStatus(), COleDateTimeSpan::null);
}

// Each count needs its own unit h, m or s, in either case, with blanks allowed between the pairs:
// "2h 15m" is 7200 + 900 s. One bad piece rejects the whole text, so "2h 15m 10" does not yield
// the part that could be read.
TEST(OleDateTimeSpanExtTest, ParsesUnits) {
  struct Case {
    const char* text;
    bool valid;
    double seconds;
  } cases[] = {
      {"1h30m", true, 5400}, {"90s", true, 90}, {"2h 15m", true, 8100}, {"1H 1M 1S", true, 3661},
      {"1.5h", false, 0},    // not five hours
      {"2h 15m 10", false, 0},  // a count without its unit
      {"3d", false, 0},      {"h", false, 0}, {"", false, 0},
  };
  for (const Case& c : cases) {
    COleDateTimeSpanExt span;
    span.ParseUnits(c.text);
    EXPECT_EQ(span.IsValid(), c.valid) << c.text;
    if (c.valid) ExpectSpan(span, c.seconds * kSecond, c.text);
  }
}

}  // namespace
