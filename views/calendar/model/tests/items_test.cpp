/*
 * Checks how a calendar item judges itself against the range its calendar shows: all-day or not,
 * first and last shown day, texts, order and pixel bounds. Most tests build items straight from a
 * begin and an end and never add them to the calendar, so they exercise the item without a layout.
 * The last test goes through the fixture's Add and the renderer's layout instead, because it needs
 * the links between an item and its time-scale units. Tests that depend on the visible range call
 * Show before they ask the item anything.
 */
#include <gtest/gtest.h>

#include "views/calendar/model/item.h"
#include "views/calendar/model/tests/calendar_fixture.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using testing::At;
using testing::CalendarFixture;
using testing::Ymd;

TEST(CalendarItem, AllDayWhenTheSecondAfterTheEndIsAnotherDay) {
  CalendarFixture fixture;
  // One second after 23:59:59 is already the 5th, so that item is all-day, while 23:59:58 still
  // leads to the 4th. The item from 22:00 to 02:00 lasts four hours and counts too, because the
  // date of its end decides, not its length.
  const struct {
    int begin_day, begin_hour, begin_minute, end_day, end_hour, end_minute, end_second;
    bool all_day;
  } cases[] = {
      {4, 10, 0, 4, 11, 0, 0, false},
      {4, 0, 0, 4, 23, 59, 59, true},
      {4, 22, 0, 5, 2, 0, 0, true},
      {4, 0, 0, 4, 23, 59, 58, false},
  };
  for (const auto& c : cases) {
    CCalendarItem item(fixture.calendar.Get(), At(2013, 3, c.begin_day, c.begin_hour, c.begin_minute),
                       At(2013, 3, c.end_day, c.end_hour, c.end_minute, c.end_second), "");
    EXPECT_EQ(item.IsAllDay(), c.all_day) << c.begin_hour << " to " << c.end_hour;
  }
}

TEST(CalendarItem, FirstAndLastShownDay) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 6));  // day columns, Monday to Wednesday
  const auto& days = *fixture.calendar->GetDays();
  // Indexes count from the first shown day, so the 4th is 0 and the 6th is 2. An item that is
  // partly outside is clipped to the range: the 6th to the 8th gives 2 and 2, with EndsAfterRange
  // set.
  const struct {
    CManagedObjectPtr<CCalendarDateTime> begin, end;
    int first, last;  // -1: none
    bool before, after;
  } cases[] = {
      {At(2013, 3, 3, 20), At(2013, 3, 4, 9), 0, 0, true, false},
      {At(2013, 3, 5, 9), At(2013, 3, 5, 10), 1, 1, false, false},
      {At(2013, 3, 6, 9), At(2013, 3, 8, 10), 2, 2, false, true},
      {At(2013, 3, 7, 9), At(2013, 3, 7, 10), -1, -1, false, true},
      {At(2013, 3, 1, 9), At(2013, 3, 1, 10), -1, -1, true, false},
  };
  for (const auto& c : cases) {
    CCalendarItem item(fixture.calendar.Get(), c.begin, c.end, "");
    // Null when the item touches no shown day, hence the -1 below.
    const auto first = item.GetFirstDay();
    const auto last = item.GetLastDay();
    EXPECT_EQ(first ? first->GetIndex() : -1, c.first) << Ymd(c.begin);
    EXPECT_EQ(last ? last->GetIndex() : -1, c.last) << Ymd(c.begin);
    EXPECT_EQ(item.StartsBeforeRange(), c.before);
    EXPECT_EQ(item.EndsAfterRange(), c.after);
  }
  EXPECT_EQ(days.GetCount(), 3);
}

TEST(CalendarItem, StartAndEndTextsInDayColumnsAndMonthGrid) {
  const struct {
    int range_days;  // 3: day columns, 28: month grid
    CManagedObjectPtr<CCalendarDateTime> begin, end;
    // In day columns an item within one shown day has no texts, since its place tells the time.
    // The month grid gives the begin unless it is midnight, and the end when it falls on a later
    // day than the begin.
    std::string start_text, end_text;
  } cases[] = {
      {3, At(2013, 3, 5, 9, 30), At(2013, 3, 5, 10), "", ""},
      {28, At(2013, 3, 5, 9, 30), At(2013, 3, 5, 10), "09:30", ""},
      {28, At(2013, 3, 5, 0, 0), At(2013, 3, 5, 10), "", ""},
      // Begins the day before the range: its date, then its time.
      {3, At(2013, 3, 3, 22, 15), At(2013, 3, 4, 1), "03/Mar 22:15", "01:00"},
      {3, At(2013, 3, 3, 0, 0), At(2013, 3, 4, 1), "03/Mar", "01:00"},
      // Ends after the range.
      {3, At(2013, 3, 6, 8), At(2013, 3, 7, 9, 45), "08:00", "07/Mar 09:45"},
      {28, At(2013, 3, 5, 8), At(2013, 3, 7, 17), "08:00", "17:00"},
  };
  for (const auto& c : cases) {
    CalendarFixture fixture;
    // Both ends are shown: 3 gives the 4th to the 6th, 28 the 4th to the 31st.
    fixture.Show(At(2013, 3, 4), At(2013, 3, 3 + c.range_days));
    CCalendarItem item(fixture.calendar.Get(), c.begin, c.end, "");
    EXPECT_EQ(item.GetStartText(), c.start_text) << c.range_days << " " << Ymd(c.begin);
    EXPECT_EQ(item.GetEndText(), c.end_text) << c.range_days << " " << Ymd(c.begin);
  }
}

TEST(CalendarItem, CompareUsesTheBegin) {
  CalendarFixture fixture;
  CCalendarItem a(fixture.calendar.Get(), At(2013, 3, 4, 9), At(2013, 3, 4, 10), "");
  // Differs from a in its end alone, yet compares equal. IsEqual therefore says nothing about
  // identity.
  CCalendarItem b(fixture.calendar.Get(), At(2013, 3, 4, 9), At(2013, 3, 4, 12), "");
  CCalendarItem later(fixture.calendar.Get(), At(2013, 3, 4, 11), At(2013, 3, 4, 12), "");
  // An item sorts after null.
  EXPECT_EQ(a.Compare(nullptr), 1);
  EXPECT_EQ(a.Compare(&b), 0);
  EXPECT_TRUE(a.IsEqual(&b));
  EXPECT_EQ(a.Compare(&later), -1);
  EXPECT_EQ(later.Compare(&a), 1);
}

TEST(CalendarItem, OnePieceInsideTheRangeIsNarrowedOnBothSides) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 6));
  const struct {
    CManagedObjectPtr<CCalendarDateTime> begin, end;
    // The margin of 5 is taken off where the item really begins or ends inside the range: 100 + 5
    // and 100 - 10 for the first case. A side that runs on beyond the range keeps its edge, so the
    // second case stays at 100 and loses 5 once.
    int x, width;
  } cases[] = {
      {At(2013, 3, 5, 9), At(2013, 3, 5, 10), 105, 90},
      {At(2013, 3, 1, 9), At(2013, 3, 5, 10), 100, 95},
      {At(2013, 3, 5, 9), At(2013, 3, 9, 10), 105, 95},
  };
  for (const auto& c : cases) {
    CCalendarItem item(fixture.calendar.Get(), c.begin, c.end, "");
    // The piece has to be there before FinalizeBounds, which narrows what was added.
    item.AddBounds(MakeManaged<CCalendarRectangle>(100, 10, 100, 20));
    item.FinalizeBounds(5);
    EXPECT_EQ(item.GetBounds()->GetX(), c.x);
    EXPECT_EQ(item.GetBounds()->GetWidth(), c.width);
  }
}

TEST(CalendarItem, ChangingTheBeginDetachesFromUnits) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 4));
  auto item = fixture.Add(At(2013, 3, 4, 9), At(2013, 3, 4, 10));
  fixture.renderer->LayoutItems();
  // 9:00 at two units an hour is unit 18.
  const auto unit = fixture.calendar->GetDays()->GetAt(0)->GetTimeScaleUnits()->GetAt(18);
  // Asserted, because the zero expected after SetBegin would prove nothing if the unit had been
  // empty all along.
  ASSERT_EQ(unit->GetItems().GetCount(), 1);
  // Moving the begin cuts the link on both sides, the unit's list and the item's own, without a
  // new layout. The duration follows at once: 9:30 to 10:00.
  item->SetBegin(At(2013, 3, 4, 9, 30));
  EXPECT_EQ(unit->GetItems().GetCount(), 0);
  EXPECT_EQ(item->GetTimeScaleUnits()->GetCount(), 0);
  EXPECT_EQ(item->GetDuration()->GetTotalMinutes(), 30);
}

}  // namespace
}  // namespace kelo::calendar
