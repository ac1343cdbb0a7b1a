// Date-times, and the start and end of a cycle, read from printed text under the parser's locale
// id, from calendar times and from dates.
#include <gtest/gtest.h>

#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/regex_module/token_value_date_time.h"

using kelo::parsers::CTokenValue;
using kelo::parsers::CTokenValueDateTime;
using kelo::parsers::CTokenValueDateTimeEnd;
using kelo::parsers::CTokenValueDateTimeStart;
using kelo::parsers::tvkDateTime;
using kelo::parsers::tvkDateTimeEnd;
using kelo::parsers::tvkDateTimeStart;

namespace {

// The variant type is tested before the date is read, since the union holds a date only under
// VT_DATE. A text that did not read therefore compares as "(empty)" and not as some stray date.
std::string Format(const CTokenValue& value) {
  if (value.GetValue().vt != VT_DATE) return "(empty)";
  return COleDateTime(value.GetValue().date).Format("%Y-%m-%d %H:%M:%S").GetString();
}

// The same digits change meaning with the id: 03/04/2024 is 4 March under 9 but 3 April under
// 0x809. Seconds missing from the text come out as 00, and 31/31/2024 stays empty because neither
// order gives a month.
TEST(DateTimeValueTest, TextsReadInTheOrderOfTheirLocale) {
  struct Case {
    const char* text;
    LCID locale;
    const char* expected;
  } cases[] = {
      {"03.04.2024 10:20:30", 7, "2024-04-03 10:20:30"},        // German: day first
      {"03/04/2024 10:20:30", 9, "2024-03-04 10:20:30"},        // English: month first
      {"3-4-2024 10:20", 0x413, "2024-04-03 10:20:00"},         // Dutch
      {"03/04/2024 10:20:30", 0x809, "2024-04-03 10:20:30"},    // English, United Kingdom
      {"2024-03-04 10:20:30", 0xC0C, "2024-03-04 10:20:30"},    // French, Canada: year first
      {"03/04/2024 10:20:30", 0x816, "2024-04-03 10:20:30"},    // Portuguese
      {"2024/03/04 10:20:30", 0x1C09, "2024-03-04 10:20:30"},   // English, South Africa
      {"", 7, "(empty)"},
      {"kein Datum", 7, "(empty)"},
      {"31/31/2024", 0x809, "(empty)"},
  };
  // The three classes share one reading and differ only in kind, so one expected text serves them
  // all.
  for (const Case& c : cases) {
    CTokenValueDateTime plain(c.text, c.locale);
    CTokenValueDateTimeStart start(c.text, c.locale);
    CTokenValueDateTimeEnd end(c.text, c.locale);
    EXPECT_EQ(plain.GetKind(), tvkDateTime);
    EXPECT_EQ(start.GetKind(), tvkDateTimeStart);
    EXPECT_EQ(end.GetKind(), tvkDateTimeEnd);
    EXPECT_EQ(Format(plain), c.expected) << c.text << " under " << c.locale;
    EXPECT_EQ(Format(start), c.expected) << c.text << " under " << c.locale;
    EXPECT_EQ(Format(end), c.expected) << c.text << " under " << c.locale;
  }
  // A null text returns before anything is set or converted, which leaves the value empty.
  EXPECT_TRUE(CTokenValueDateTimeStart(static_cast<const char*>(nullptr), 7).IsEmpty());
}

TEST(DateTimeValueTest, CalendarTimesAndDatesAreTakenAsTheyAre) {
  std::time_t time = 1711015200;  // 2024-03-21 10:00:00 UTC
  // The expected text goes through COleDateTime as well, because the conversion is to local time:
  // a literal 10:00:00 would hold only where local time is UTC.
  EXPECT_EQ(Format(CTokenValueDateTimeStart(time)), COleDateTime(time).Format("%Y-%m-%d %H:%M:%S").GetString());
  // A DATE carries no time zone and is stored unchanged, so here a literal can be expected.
  DATE date = COleDateTime(2024, 3, 21, 8, 30, 15);
  EXPECT_EQ(Format(CTokenValueDateTimeEnd(date)), "2024-03-21 08:30:15");
  EXPECT_EQ(Format(CTokenValueDateTime(date)), "2024-03-21 08:30:15");
  EXPECT_EQ(Format(CTokenValueDateTime(time)), Format(CTokenValueDateTimeStart(time)));
}

}  // namespace
