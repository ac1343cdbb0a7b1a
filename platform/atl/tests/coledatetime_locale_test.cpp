// The locale-dependent text forms of dates, through the automation
// conversions, under English (United States) and German (Germany).
#include <gtest/gtest.h>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"

namespace {

constexpr LCID kEnglish = 0x409;
constexpr LCID kGerman = 0x407;
// The conversion flags kTimeOnly and kDateOnly.
constexpr DWORD kTimeOnly = 0x1;
constexpr DWORD kDateOnly = 0x2;

// A fixed pattern without locale, so parsed dates can be compared in one form whatever language
// they were read in.
CString Text(const COleDateTime& d) { return d.Format("%Y-%m-%d %H:%M:%S"); }

TEST(COleDateTimeLocaleTest, FormatsByLocale) {
  COleDateTime full(2023, 5, 17, 10, 20, 30), date_only(2023, 5, 17, 0, 0, 0), time_only;
  time_only.SetTime(15, 4, 5);
  struct {
    // A reference, so the three dates above must live as long as the table.
    const COleDateTime& date;
    DWORD flags;
    LCID locale;
    const char* expected;
  } cases[] = {
      {full, 0, kEnglish, "5/17/2023 10:20:30 AM"},
      {full, 0, kGerman, "17.05.2023 10:20:30"},
      {date_only, 0, kEnglish, "5/17/2023"},
      {date_only, 0, kGerman, "17.05.2023"},
      {time_only, 0, kEnglish, "3:04:05 PM"},
      {time_only, 0, kGerman, "15:04:05"},
      {full, kDateOnly, kGerman, "17.05.2023"},
      {full, kTimeOnly, kEnglish, "10:20:30 AM"},
  };
  // With flags 0 the value decides what is shown: midnight drops the time, and a value without a
  // date part shows the time alone.
  for (const auto& c : cases) EXPECT_EQ(c.date.Format(c.flags, c.locale), c.expected) << c.expected;

  COleDateTime n;
  n.SetStatus(COleDateTime::null);
  EXPECT_EQ(n.Format(0, kEnglish), "");
  // February 30 gives an invalid date, which formats as a fixed text; a null date gives an empty
  // one.
  EXPECT_EQ(COleDateTime(2023, 2, 30, 0, 0, 0).Format(0, kEnglish), "Invalid DateTime");
}

TEST(COleDateTimeLocaleTest, ParsesByLocale) {
  struct {
    const char* text;
    LCID locale;
    const char* expected;  // null: the text is no date
  } cases[] = {
      {"5/17/2023 10:20:30 AM", kEnglish, "2023-05-17 10:20:30"},
      {"5/17/2023", kEnglish, "2023-05-17 00:00:00"},
      {"17.05.2023 10:20", kGerman, "2023-05-17 10:20:00"},
      {"17.5.23", kGerman, "2023-05-17 00:00:00"},
      {"10:20", kGerman, "1899-12-30 10:20:00"},  // a time alone
      {"2/30/2023", kEnglish, nullptr},
      {"no date", kEnglish, nullptr},
      {"", kGerman, nullptr},
  };
  for (const auto& c : cases) {
    COleDateTime d;
    bool ok = d.ParseDateTime(c.text, 0, c.locale);
    // The return value and the status must agree, so both are checked for every text.
    EXPECT_EQ(ok, c.expected != nullptr) << c.text;
    if (c.expected) {
      EXPECT_EQ(d.GetStatus(), COleDateTime::valid) << c.text;
      EXPECT_EQ(Text(d), c.expected) << c.text;
    } else {
      EXPECT_EQ(d.GetStatus(), COleDateTime::invalid) << c.text;
    }
  }
  COleDateTime d;
  // The text contains 10:20, but the flag drops it and leaves midnight.
  EXPECT_TRUE(d.ParseDateTime("17.05.2023 10:20", kDateOnly, kGerman));
  EXPECT_EQ(Text(d), "2023-05-17 00:00:00");
}

TEST(COleDateTimeLocaleTest, ReadsVariants) {
  CComVariant number(45063.5), text(u"17.05.2023"), word(u"soon");
  // 45063 is the day 2023-05-17 and .5 is noon; a plain double is accepted as well as VT_DATE.
  EXPECT_EQ(Text(COleDateTime(number)), "2023-05-17 12:00:00");
  EXPECT_EQ(Text(COleDateTime(CComVariant(45063.25, VT_DATE))), "2023-05-17 06:00:00");
  COleDateTime unreadable(word);
  EXPECT_EQ(unreadable.GetStatus(), COleDateTime::invalid);
  // 0.0 is itself a real date, 1899-12-30, so the status has to be asked, not the value.
  EXPECT_EQ(unreadable.m_dt, 0.0);
}

}  // namespace
