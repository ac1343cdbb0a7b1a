/*
 * Checks what the calendar builds for its days: time-scale units, working hours, week and day
 * captions, the overflow glyph and the items held by a unit. The tests set the scale, locale or
 * work ranges on a fixture and read the units or captions back. Most of them show the week of 3 to
 * 9 March 2013, or its Monday alone, so that a day's index can be matched to its weekday.
 */
#include <gtest/gtest.h>

#include "views/calendar/model/day.h"
#include "views/calendar/model/item.h"
#include "views/calendar/model/time_scale.h"
#include "views/calendar/model/week.h"
#include "views/calendar/model/work_range.h"
#include "views/calendar/model/tests/calendar_fixture.h"

namespace kelo::calendar {

using kelo::corelib::MakeManaged;

namespace {

using testing::At;
using testing::CalendarFixture;

// A step that is not on the list gives a day without units, not a rounded one. Otherwise there are
// 1440 / step units and the last starts one step before midnight: 288 units of 5 minutes, the last
// at 23:55.
TEST(CalendarTimeScale, UnitsFollowTheStepAndUnknownStepsGiveNone) {
  const struct {
    int32_t minutes, units, last_hour, last_minute;
  } cases[] = {{7, 0, 0, 0}, {5, 288, 23, 55}, {30, 48, 23, 30}, {60, 24, 23, 0}};
  for (const auto& c : cases) {
    CalendarFixture fixture;
    // Set before the range is shown, so that the days are built with this step.
    fixture.calendar->SetTimeScale(c.minutes);
    fixture.Show(At(2013, 3, 4), At(2013, 3, 4));
    const auto& units = *fixture.calendar->GetDays()->GetAt(0)->GetTimeScaleUnits();
    ASSERT_EQ(units.GetCount(), c.units) << c.minutes;
    // Without units there is no last one to look at.
    if (c.units == 0) continue;
    const auto last = units.GetAt(c.units - 1);
    EXPECT_EQ(last->GetHour(), c.last_hour) << c.minutes;
    EXPECT_EQ(last->GetMinute(), c.last_minute) << c.minutes;
  }
}

// Increase goes to the longer unit and Decrease to the shorter. At 5 and 60 the value stays as it
// is, and so does 7, which is no step at all. Both change their argument in place, hence the two
// copies.
TEST(CalendarTimeScale, StepsStopAtBothEnds) {
  const struct {
    int32_t from, up, down;
  } cases[] = {{5, 6, 5}, {6, 10, 5}, {30, 60, 15}, {60, 60, 30}, {7, 7, 7}};
  for (const auto& c : cases) {
    int32_t up = c.from;
    int32_t down = c.from;
    CCalendarEnumTimeScale::Increase(up);
    CCalendarEnumTimeScale::Decrease(down);
    EXPECT_EQ(up, c.up) << c.from;
    EXPECT_EQ(down, c.down) << c.from;
  }
}

// The unit starting at hh:mm on Monday 4 March 2013.
bool IsWorkTimeAt(const CCalendar& calendar, int hour, int minute, int day_index = 0) {
  const auto& units = *calendar.GetDays()->GetAt(day_index)->GetTimeScaleUnits();
  // The start has to match exactly, so a time between two units, such as 8:10 at a step of 30, is
  // not found.
  for (const auto& unit : units) {
    if (unit->GetHour() == hour && unit->GetMinute() == minute) return unit->IsWorkTime();
  }
  // The failure is recorded but the test goes on; the false returned here says nothing about
  // working time.
  ADD_FAILURE() << "no unit at " << hour << ":" << minute;
  return false;
}

// The range starts on a Sunday, so the index of a day is also its weekday, with 0 for Sunday. The
// start of the working time belongs to it and the end does not: the units at 8:00 and 16:30 are
// in, those at 7:30 and 17:00 are out.
TEST(CalendarWorkTime, DefaultsAreMondayToFridayEightToFive) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 3), At(2013, 3, 9));  // Sunday to Saturday
  const struct {
    int day_index, hour, minute;
    bool work;
  } cases[] = {
      {1, 8, 0, true},   {1, 16, 30, true}, {1, 17, 0, false}, {1, 7, 30, false},
      {5, 12, 0, true},  {0, 10, 0, false}, {6, 10, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWorkTimeAt(*fixture.calendar, c.hour, c.minute, c.day_index), c.work)
        << c.day_index << " " << c.hour << ":" << c.minute;
  }
}

// The unit at 12:30 lies between the ranges 8 to 12 and 13 to 17; joining them into one span from
// 8 to 17 would make it working time. The ranges are set after the day is shown, so they have to
// reach units that already exist.
TEST(CalendarWorkTime, TwoRangesOnOneWeekdayLeaveTheGapOut) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 4));  // a Monday
  auto ranges = MakeManaged<CCalendarCollectionRanges>();
  ranges->Add(MakeManaged<CCalendarRange>(1, CCalendarDateTimeSpan::Make(0, 8, 0, 0),
                                          CCalendarDateTimeSpan::Make(0, 12, 0, 0)));
  ranges->Add(MakeManaged<CCalendarRange>(1, CCalendarDateTimeSpan::Make(0, 13, 0, 0),
                                          CCalendarDateTimeSpan::Make(0, 17, 0, 0)));
  fixture.calendar->SetWorkRanges(ranges);
  EXPECT_TRUE(IsWorkTimeAt(*fixture.calendar, 11, 30));
  EXPECT_FALSE(IsWorkTimeAt(*fixture.calendar, 12, 30));
  EXPECT_TRUE(IsWorkTimeAt(*fixture.calendar, 13, 0));
}

// The week starts at the date it is given, even if that is no Sunday: 28 February 2013 is a
// Thursday and its week ends on 6 March. The first month is named only if the last day falls in
// another one.
TEST(CalendarWeek, CaptionsNameTheMonthOnceWithinAMonth) {
  const struct {
    LCID lcid;
    int month, day;
    std::string caption, short_caption;
  } cases[] = {
      {0x0809, 3, 3, "3 - 9 Mar", "3 - 9/3"},
      {0x0809, 2, 28, "28 Feb - 6 Mar", "28/2 - 6/3"},
      {0x0407, 3, 3, "", "3 - 9.3"},
      {0x0407, 2, 28, "", "28.2 - 6.3"},
  };
  for (const auto& c : cases) {
    CalendarFixture fixture(c.lcid);
    CCalendarWeek week(fixture.calendar.Get(), At(2013, c.month, c.day));
    EXPECT_EQ(week.GetShortCaption(), c.short_caption) << c.lcid;
    // An empty caption in the table means that the long form is not compared for that locale.
    if (!c.caption.empty()) {
      EXPECT_EQ(week.GetCaption(), c.caption) << c.lcid;
    }
  }
}

TEST(CalendarDay, CaptionAndOverflowGlyph) {
  CalendarFixture fixture(0x0407);
  fixture.Show(At(2013, 3, 17), At(2013, 3, 17));
  const auto day = fixture.calendar->GetDays()->GetAt(0);
  EXPECT_EQ(day->GetCaption(), "17.3.2013");
  day->SetBounds(MakeManaged<CCalendarRectangle>(100, 50, 97, 103));
  // The glyph is 16 x 16 and sits 5 pixels inside the lower right corner: 100 + 97 - 5 - 16 = 176
  // and 50 + 103 - 5 - 16 = 132.
  EXPECT_TRUE(day->GetOverflowGlyphBounds()->SameNumbers(CCalendarRectangle(176, 132, 16, 16)));
}

TEST(CalendarTimeScaleUnit, ItemsOfTheSameBeginShareAUnit) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 4));
  // With steps of 30 minutes unit 18 starts at 9:00, the begin of both items.
  const auto unit = fixture.calendar->GetDays()->GetAt(0)->GetTimeScaleUnits()->GetAt(18);
  auto first = MakeManaged<CCalendarItem>(fixture.calendar.Get(), At(2013, 3, 4, 9), At(2013, 3, 4, 10), "a");
  auto second = MakeManaged<CCalendarItem>(fixture.calendar.Get(), At(2013, 3, 4, 9), At(2013, 3, 4, 11), "b");
  unit->AddItem(first);
  unit->AddItem(second);
  // The unit keeps its items by their begin, so the second adds no entry and removing the first
  // leaves none. The day's count follows the unit's in both directions.
  EXPECT_EQ(unit->GetItems().GetCount(), 1);
  EXPECT_EQ(fixture.calendar->GetDays()->GetAt(0)->GetItemCount(), 1);
  unit->RemoveItem(first);
  EXPECT_EQ(unit->GetItems().GetCount(), 0);
  EXPECT_EQ(fixture.calendar->GetDays()->GetAt(0)->GetItemCount(), 0);
}

}  // namespace
}  // namespace kelo::calendar
