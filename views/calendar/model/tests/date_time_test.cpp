/*
 * Checks the date and span arithmetic, the locale-driven text formats and the small month view
 * built on them. The date tests compare results as year-month-day text or as plain numbers. The
 * month tests fill in a view shape first and hand the month a pointer to it, then read the 42
 * days, their bounds and their state. Expected values lean on 1 March 2013 being a Friday.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/oleaut/locale.h"
#include "views/calendar/model/date_format.h"
#include "views/calendar/model/date_time.h"
#include "views/calendar/model/month.h"

namespace kelo::calendar {

using kelo::corelib::MakeManaged;

namespace {

// The result of the lookup is dereferenced, so an LCID used in these tests has to be one that
// FindLocale knows.
const oleaut::LocaleInfo& Locale(LCID lcid) { return *oleaut::FindLocale(lcid); }

std::u16string Ymd(const CCalendarDateTime& date) {
  return date.FormatText(kYear | kMonth | kDay | kDateSeparator, Locale(0x0C0C));
}

// The day is cut to the length of the target month and the year is carried: 31 March 2013 less 13
// months is February 2012, a leap year, so the 29th. From May, 20 months on is month 25, which is
// January two years later. The time of day is kept.
TEST(CalendarDateTime, AddMonthsIsMonthArithmeticAndKeepsDayWhereItExists) {
  const struct {
    int year, month, day, months;
    std::u16string result;
  } cases[] = {
      {2013, 1, 31, 1, u"2013-02-28"},  {2012, 1, 31, 1, u"2012-02-29"},
      {2013, 1, 15, -1, u"2012-12-15"}, {2012, 12, 15, 1, u"2013-01-15"},
      {2013, 3, 15, -1, u"2013-02-15"}, {2013, 3, 31, -13, u"2012-02-29"},
      {2013, 5, 10, 20, u"2015-01-10"},
  };
  for (const auto& c : cases) {
    auto date = CCalendarDateTime::Make(c.year, c.month, c.day, 9, 30, 0);
    date->AddMonths(c.months);
    EXPECT_EQ(Ymd(*date), c.result) << c.year << "-" << c.month << "-" << c.day << " + " << c.months;
    EXPECT_EQ(date->GetHour() * 60 + date->GetMinute(), 9 * 60 + 30);
  }
}

TEST(CalendarDateTime, InvalidAndNullValuesAnswerNothing) {
  auto null_date = MakeManaged<CCalendarDateTime>();
  null_date->AddDays(3);
  null_date->AddMonths(1);
  EXPECT_FALSE(null_date->IsValid());
  // 0 is also the answer for a Sunday, so a caller has to ask IsValid to tell the two apart.
  EXPECT_EQ(null_date->GetDayOfWeek(), 0);
  EXPECT_EQ(null_date->Format(kItemDateFormat, Locale(0x0409)), "");

  auto date = CCalendarDateTime::Make(2013, 2, 10);
  // A day that the month lacks makes the date invalid; it does not roll over into March.
  date->SetDay(30);
  EXPECT_FALSE(date->IsValid());
  EXPECT_FALSE(CCalendarDateTime::Make(2013, 2, 29)->IsValid());
}

TEST(CalendarDateTime, DayOfWeekStartsAtSundayAndMonthLengths) {
  EXPECT_EQ(CCalendarDateTime::Make(2013, 3, 17)->GetDayOfWeek(), 0);  // a Sunday
  EXPECT_EQ(CCalendarDateTime::Make(2013, 3, 16)->GetDayOfWeek(), 6);
  // 2000 is divisible by 400 and so a leap year; 1900 is divisible by 100 only and is not. A month
  // outside the year has length 0.
  EXPECT_EQ(CCalendarDateTime::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(CCalendarDateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(CCalendarDateTime::DaysInMonth(2013, 13), 0);
}

// Half a second is added before the fraction is cut off. That lifts a product just short of 13
// minutes to 13, but it moves -2160 minutes to about -2159.99, which is cut to -2159. Code that
// takes totals of negative spans has to reckon with this.
TEST(CalendarDateTimeSpan, TotalsTruncateAfterTheHalfSecond) {
  const struct {
    double days;
    int32_t minutes, whole_days;
  } cases[] = {
      {0.5, 720, 0},
      {13.0 / 1440.0, 13, 0},
      // The addend pulls a negative whole number of minutes toward zero.
      {-1.5, -2159, -1},
      {2.25, 3240, 2},
  };
  for (const auto& c : cases) {
    const CCalendarDateTimeSpan span{COleDateTimeSpan(c.days)};
    EXPECT_EQ(span.GetTotalMinutes(), c.minutes) << c.days;
    EXPECT_EQ(span.GetTotalDays(), c.whole_days) << c.days;
    EXPECT_EQ(span.GetDays(), c.whole_days) << c.days;
  }
  // The product alone falls short of 13: the added half second lifts it.
  EXPECT_LT(13.0 / 1440.0 * 24 * 60, 13.0);
}

TEST(CalendarDateTimeSpan, NullSpanStaysNull) {
  CCalendarDateTimeSpan span;
  // Adding to a null span does not turn it into a span of five minutes.
  span.AddMinutes(5);
  EXPECT_FALSE(span.IsValid());
  EXPECT_EQ(span.GetValue(), 0.0);
}

// Order, separators and the 12 or 24 hour clock come from the locale, while the flags choose the
// parts and their length. In 0x0409 the hour 21 becomes 09 with PM, or 9 with kHoursShort; 0x0407
// has no such marks, so kAmPm alone gives empty text. Without kDateSeparator the month's name
// follows the day after a space.
TEST(CalendarDateTime, FormatFollowsTheLocaleRow) {
  auto morning = CCalendarDateTime::Make(2013, 3, 7, 9, 5, 0);
  auto evening = CCalendarDateTime::Make(2013, 3, 7, 21, 30, 0);
  const struct {
    const CCalendarDateTime* date;
    uint32_t flags;
    LCID lcid;
    std::u16string text;
  } cases[] = {
      {morning, kItemTimeFormat, 0x0407, u"09:05"},
      {evening, kItemTimeFormat, 0x0407, u"21:30"},
      {morning, kItemTimeFormat, 0x0409, u"09:05 AM"},
      {evening, kItemTimeFormat, 0x0409, u"09:30 PM"},
      {evening, kHours | kHoursShort, 0x0409, u"9"},
      {evening, kAmPm, 0x0409, u"PM"},
      {evening, kAmPm, 0x0407, u""},
      {morning, kItemDateFormat, 0x0407, u"07.M\u00E4r"},
      {morning, kItemDateFormat, 0x0409, u"Mar/07"},
      {morning, kDayCaptionFormat, 0x0407, u"7.3.2013"},
      {morning, kDayCaptionFormat, 0x0409, u"3/7/2013"},
      {morning, kDayNameFormat, 0x0407, u"Donnerstag"},
      {morning, kDay | kMonth | kMonthName, 0x0809, u"07 March"},
      {morning, kDay | kMonth | kYear | kYearShort | kDateSeparator, 0x0C0C, u"13-03-07"},
      // A date part wins over a time part.
      {morning, kDay | kHours, 0x0407, u"07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.date->FormatText(c.flags, Locale(c.lcid)), c.text)
        << std::hex << c.flags << " in " << c.lcid;
  }
}

// The date given is moved to the first of its month. 1 March 2013 is a Friday, so five February
// days come before it, the first day is the 24th and index 5 is 1 March. Six weeks from there end
// on 6 April.
TEST(CalendarMonth, ShowsSixWeeksFromTheSundayBeforeTheFirst) {
  MonthViewShape view;
  view.locale = &Locale(0x0409);
  CCalendarMonth month(&view, CCalendarDateTime::Make(2013, 3, 17));
  EXPECT_EQ(month.GetDate()->GetDay(), 1);
  ASSERT_EQ(month.GetDays().size(), 42u);
  EXPECT_EQ(Ymd(*month.GetDays().front()->GetDate()), u"2013-02-24");
  EXPECT_EQ(Ymd(*month.GetDays().back()->GetDate()), u"2013-04-06");
  EXPECT_TRUE(month.GetDays().front()->IsOtherMonth());
  EXPECT_FALSE(month.GetDays()[5]->IsOtherMonth());
}

TEST(CalendarMonth, DayNamesAreCutToTwoCodePoints) {
  const struct {
    LCID lcid;
    std::vector<std::string> names;
  } cases[] = {
      {0x0409, {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"}},
      {0x0407, {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}},
  };
  for (const auto& c : cases) {
    MonthViewShape view;
    view.locale = &Locale(c.lcid);
    CCalendarMonth month(&view, CCalendarDateTime::Make(2013, 3, 1));
    EXPECT_EQ(month.GetDayNames(), c.names) << c.lcid;
  }
  // Counts code points, not UTF-16 units: the second text begins with a surrogate pair, and both
  // halves have to stay together when one code point is asked for.
  EXPECT_EQ(FirstCodePoints(u"M\u00E4rz", 2), u"M\u00E4");
  EXPECT_EQ(FirstCodePoints(u"\U0001F600x", 1), u"\U0001F600");
}

TEST(CalendarMonth, SetLocationPlacesTitleNamesAndDays) {
  MonthViewShape view;
  view.locale = &Locale(0x0409);
  view.cell_width = 20;
  view.cell_height = 15;
  view.month_width = 140;
  CCalendarMonth month(&view, CCalendarDateTime::Make(2013, 3, 1));
  month.SetLocation(MakeManaged<CCalendarPoint>(10, 5));
  EXPECT_TRUE(month.GetTitleBounds()->SameNumbers(CCalendarRectangle(10, 5, 140, 15)));
  ASSERT_EQ(month.GetDayNameBoxes().size(), 7u);
  // The rows lie below one another, 15 high: title at 5, names at 20, days from 35. Name 6 starts
  // at 10 + 6 * 20 = 130. Day 8 is in column 1 and row 1, at (10 + 20, 35 + 15) = (30, 50).
  EXPECT_TRUE(month.GetDayNameBoxes()[6]->SameNumbers(CCalendarRectangle(130, 20, 20, 15)));
  EXPECT_TRUE(month.GetDays()[8]->GetBounds()->SameNumbers(CCalendarRectangle(30, 50, 20, 15)));
}

// Neighbouring months overlap in their six weeks, so a date could appear twice. A day of another
// month is therefore shown only if it falls before the first or after the last month on view.
// last_date is the first day no longer covered, while both ends of the selection count as
// selected, and the selection runs on from one month into the next.
TEST(CalendarMonth, NeighbourDaysShowOnlyOutsideTheShownMonths) {
  MonthViewShape view;
  view.locale = &Locale(0x0409);
  view.first_month = CCalendarDateTime::Make(2013, 3, 1);
  view.last_date = CCalendarDateTime::Make(2013, 5, 1);  // March and April shown
  view.selection_start = CCalendarDateTime::Make(2013, 3, 30);
  view.selection_end = CCalendarDateTime::Make(2013, 4, 2);
  CCalendarMonth march(&view, CCalendarDateTime::Make(2013, 3, 1));
  CCalendarMonth april(&view, CCalendarDateTime::Make(2013, 4, 1));
  const auto& march_days = march.GetDays();  // 24 February .. 6 April
  const auto& april_days = april.GetDays();  // 31 March .. 11 May
  EXPECT_TRUE(march_days[0]->IsVisible());     // February, before the first month
  EXPECT_FALSE(march_days[41]->IsVisible());   // 6 April, shown by April
  EXPECT_FALSE(april_days[0]->IsVisible());    // 31 March, shown by March
  EXPECT_TRUE(april_days[41]->IsVisible());    // 11 May, after the last month
  EXPECT_TRUE(march_days[34]->IsSelected());   // 30 March
  EXPECT_FALSE(march_days[33]->IsSelected());  // 29 March
  EXPECT_TRUE(april_days[2]->IsSelected());    // 2 April
  EXPECT_FALSE(april_days[3]->IsSelected());
}

}  // namespace
}  // namespace kelo::calendar
