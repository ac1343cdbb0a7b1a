/*
 * Pins the renderer's layout to exact pixels, for the month grid and for day columns beside a time
 * scale. Each test shows a range, adds items where it needs them, runs LayoutItems and then reads
 * the bounds left on days, units and items. The expected numbers are written as sums of the
 * measures that the first test derives from the font height: with the font of 16 a header is 20,
 * an item 22, a time unit 26 and the empty all-day strip 24. A change to one of those measures
 * therefore shows up in most of the tests here.
 */
#include <gtest/gtest.h>

#include "views/calendar/model/renderer.h"
#include "views/calendar/model/tests/calendar_fixture.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;

namespace {

using testing::At;
using testing::CalendarFixture;

// A missing rectangle fails the expectation instead of being dereferenced.
bool Is(const CCalendarRectangle* rectangle, int x, int y, int width, int height) {
  return rectangle != nullptr && rectangle->SameNumbers(CCalendarRectangle(x, y, width, height));
}

TEST(CalendarLayout, MeasuresFollowTheFontHeight) {
  const struct {
    // Header, item and unit are the font height plus 4, 6 and 10. The strip is one and a half
    // times the font height, rounded down: 13 gives 19.
    int32_t font, header, item, unit, day_top;
  } cases[] = {{16, 20, 22, 26, 24}, {13, 17, 19, 23, 19}};
  for (const auto& c : cases) {
    CalendarFixture fixture;
    fixture.container.font_height = c.font;
    EXPECT_EQ(fixture.renderer->GetHeaderHeight(), c.header) << c.font;
    EXPECT_EQ(fixture.renderer->GetWeekCaptionWidth(), c.header) << c.font;
    EXPECT_EQ(fixture.renderer->GetItemHeight(), c.item) << c.font;
    EXPECT_EQ(fixture.renderer->GetTimeUnitHeight(), c.unit) << c.font;
    EXPECT_EQ(fixture.renderer->GetDayTopBaseHeight(), c.day_top) << c.font;
  }
}

TEST(CalendarLayout, MonthGridCellsRowsAndWeekdayHeaders) {
  CalendarFixture fixture;
  fixture.ShowFiveWeeks();
  const auto& days = *fixture.calendar->GetDays();
  ASSERT_EQ(days.GetCount(), 35);
  EXPECT_TRUE(Is(days.GetAt(0)->GetBounds(), 20, 20, 97, 103));
  // Day 8 is row 1, column 1: 20 + 98 and 20 + 104. Cells are one pixel smaller than their step,
  // which leaves room for a grid line.
  EXPECT_TRUE(Is(days.GetAt(8)->GetBounds(), 118, 124, 97, 103));
  EXPECT_TRUE(Is(days.GetAt(34)->GetBounds(), 20 + 6 * 98, 20 + 4 * 104, 97, 103));
  // A row starts at x 0, so it takes in the week caption strip to the left of the cells.
  EXPECT_TRUE(Is(fixture.calendar->GetWeeks()->GetAt(1)->GetBounds(), 0, 124, 720, 103));
  const auto& headers = *fixture.renderer->GetWeekdayHeaderRectangles();
  ASSERT_EQ(headers.GetCount(), 7);
  // The list does not start with the leftmost column: entry 0 stands over the second one and entry
  // 6 over the first.
  EXPECT_TRUE(Is(headers.GetAt(0), 118, 0, 97, 20));
  EXPECT_TRUE(Is(headers.GetAt(6), 20, 0, 97, 20));
}

TEST(CalendarLayout, DayColumnsBesideTheTimeScale) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 6));
  const auto& days = *fixture.calendar->GetDays();
  // Columns of 240 at steps of 241. Below the header of 20 and the strip of 24 the units start at
  // y 44.
  const int xs[] = {60, 301, 542};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Is(days.GetAt(i)->GetBounds(), xs[i], 0, 240, 599)) << i;
    EXPECT_TRUE(Is(days.GetAt(i)->GetDayTop()->GetBounds(), xs[i], 20, 240, 24)) << i;
  }
  EXPECT_TRUE(Is(days.GetAt(1)->GetTimeScaleUnits()->GetAt(2)->GetBounds(), 301, 44 + 2 * 26, 240, 26));
  EXPECT_TRUE(Is(fixture.renderer->GetTimeScaleRectangle(), 0, 0, 60, 600));
}

TEST(CalendarLayout, AllDayItemsRaiseTheStripUntilTheRangeChanges) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 6));
  // The seconds keep the three begins distinct, and an end at 23:59:59 makes the items all-day.
  for (int i = 0; i < 3; ++i) fixture.Add(At(2013, 3, 5, 0, 0, i), At(2013, 3, 5, 23, 59, 59));
  fixture.renderer->LayoutItems();
  const auto& day = *fixture.calendar->GetDays()->GetAt(1);
  EXPECT_EQ(fixture.renderer->GetDayTopHeight(), 24 + 3 * 22);
  EXPECT_EQ(day.GetTimeScaleUnits()->GetAt(0)->GetBounds()->GetTop(), 20 + 24 + 3 * 22);
  const auto& items = *fixture.calendar->GetItems();
  // Third lane of the strip: 2 * 22 below the header, with 5 pixels off each side of the column at
  // 301.
  EXPECT_TRUE(Is(items.GetAt(2)->GetBounds(), 306, 20 + 2 * 22, 230, 22));

  // A new range drops the raised strip without another LayoutItems, and the units move back up to
  // 44.
  fixture.Show(At(2013, 3, 11), At(2013, 3, 13));
  EXPECT_EQ(fixture.renderer->GetDayTopHeight(), 24);
  EXPECT_EQ(fixture.calendar->GetDays()->GetAt(1)->GetTimeScaleUnits()->GetAt(0)->GetBounds()->GetTop(), 44);
}

TEST(CalendarLayout, OverlappingTimedItemsShareTheirGroupsColumns) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 4));  // one column 720 wide at x 60
  const struct {
    int begin_hour, begin_minute, end_hour, end_minute;
    // A margin of 5 comes off the column before it is shared: 715 / 2 is 357 and 715 / 3 is 238,
    // both rounded down. Each x is 60 plus whole widths, so the third of three starts at 60 + 2 *
    // 238 = 536.
    int x, width;
  } cases[] = {
      {9, 0, 10, 0, 60, 357},    {9, 30, 11, 0, 417, 357},  // one group of two
      {12, 0, 13, 0, 60, 715},                             // a group of its own
      {14, 0, 15, 0, 60, 238},   {14, 0, 15, 0, 298, 238}, {14, 30, 15, 0, 536, 238},
  };
  std::vector<CManagedObjectPtr<CCalendarItem>> items;
  for (const auto& c : cases) {
    // Distinct keys: the seconds tell items of the same begin apart.
    items.push_back(fixture.Add(At(2013, 3, 4, c.begin_hour, c.begin_minute, static_cast<int>(items.size())),
                                At(2013, 3, 4, c.end_hour, c.end_minute)));
  }
  fixture.renderer->LayoutItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->GetBounds()->GetX(), cases[i].x) << i;
    EXPECT_EQ(items[i]->GetBounds()->GetWidth(), cases[i].width) << i;
  }
  // 9:00 is unit 18 at 30 minutes a unit, and one hour covers two units.
  EXPECT_EQ(items[0]->GetBounds()->GetTop(), 44 + 18 * 26);
  EXPECT_EQ(items[0]->GetBounds()->GetHeight(), 2 * 26);
}

TEST(CalendarLayout, AnItemShorterThanAUnitTakesTheUnitItStartsIn) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 4));
  const struct {
    int end_minute;
    // The second case runs from 9:00:45 to 9:45, longer than one 30-minute unit, and still takes
    // one: a unit that is merely begun at the end is not added.
    int units;
  } cases[] = {{20, 1}, {45, 1}};
  for (const auto& c : cases) {
    auto item = fixture.Add(At(2013, 3, 4, 9, 0, c.end_minute), At(2013, 3, 4, 9, c.end_minute));
    fixture.renderer->LayoutItems();
    EXPECT_EQ(item->GetTimeScaleUnits()->GetCount(), c.units) << c.end_minute;
    EXPECT_EQ(item->GetBounds()->GetTop(), 44 + 18 * 26) << c.end_minute;
    EXPECT_EQ(item->GetBounds()->GetHeight(), 26) << c.end_minute;
    // Otherwise the next item would overlap this one and share the column with it.
    fixture.calendar->GetItems()->RemoveObject(item);
  }
}

TEST(CalendarLayout, MonthGridLanesStackBelowTheHeaderAndOverflow) {
  CalendarFixture fixture;
  fixture.ShowFiveWeeks();  // rows of 104: a header of 20 and 3 lanes of 22 fit, 4 do not
  std::vector<CManagedObjectPtr<CCalendarItem>> items;
  // One hour each and none overlapping, yet each needs a lane of its own, because the month grid
  // stacks by day and not by time.
  for (int i = 0; i < 5; ++i) items.push_back(fixture.Add(At(2013, 3, 5, 8 + i), At(2013, 3, 5, 9 + i)));
  auto week_long = fixture.Add(At(2013, 3, 12, 8), At(2013, 3, 21, 9));
  fixture.renderer->LayoutItems();
  const auto& days = *fixture.calendar->GetDays();
  // Placed from the last added backwards: the week-long item first.
  EXPECT_TRUE(Is(week_long->GetBounds(), 118 + 5 + 98, 124 + 20, 5 * 98 - 1 - 5, 22));
  // The item crosses a week end, so it has a piece in each row. The first loses its margin on the
  // left, where the item begins, the second on the right, where it ends.
  ASSERT_EQ(week_long->GetExtraBounds()->GetCount(), 1);
  EXPECT_TRUE(Is(week_long->GetExtraBounds()->GetAt(0), 20, 228 + 20, 5 * 98 - 1 - 5, 22));
  EXPECT_EQ(items[4]->GetBounds()->GetTop(), 20 + 20);
  EXPECT_EQ(items[2]->GetBounds()->GetTop(), 20 + 20 + 2 * 22);
  // Lanes 0 to 2 went to items 4, 3 and 2. What finds no lane keeps empty bounds and marks its
  // day, here the 5th at index 2, as overflowing.
  EXPECT_TRUE(items[1]->GetBounds()->IsEmpty());
  EXPECT_TRUE(days.GetAt(2)->HasOverflow());
  EXPECT_FALSE(days.GetAt(3)->HasOverflow());
}

TEST(CalendarLayout, GreedyLanesBeyondTheCountPerDayStillGetALane) {
  // First fit in item order: a (Mon-Tue) and b (Thu-Fri) lane 0, c (Wed-Thu)
  // lane 1, d (Tue-Wed) finds lanes 0 and 1 taken: a third lane, although
  // no day holds more than two of the items.
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 8));
  const int spans[][2] = {{4, 5}, {7, 8}, {6, 7}, {5, 6}};
  std::vector<CManagedObjectPtr<CCalendarItem>> items;
  for (const auto& s : spans) {
    const int distinct = static_cast<int>(items.size());
    items.push_back(fixture.Add(At(2013, 3, s[0], 0, 0, distinct), At(2013, 3, s[1], 23, 59, 59)));
  }
  fixture.renderer->LayoutItems();
  const int lanes[] = {0, 0, 1, 2};
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->GetBounds()->GetTop(), 20 + lanes[i] * 22) << i;
  }
  // The strip is sized by the lanes in use, three, and not by the largest count on one day, two.
  EXPECT_EQ(fixture.renderer->GetDayTopHeight(), 24 + 3 * 22);
}

TEST(CalendarLayout, TimeToYStepsInsideAUnitOnlyWhenItsPixelsAllow) {
  const struct {
    // The pixels per minute are a whole-number division of the unit height of 26. At a scale of 5,
    // 9:22 is minute 562: unit 112 with 2 minutes left, each worth 26 / 5 = 5 pixels.
    int32_t scale, hour, minute, y;
  } cases[] = {
      {30, 9, 20, 44 + 18 * 26},          // 26 / 30 = 0 pixels a minute
      {5, 9, 22, 44 + 112 * 26 + 2 * 5},  // 5 pixels a minute
      {60, 0, 0, 44},
  };
  for (const auto& c : cases) {
    CalendarFixture fixture;
    fixture.calendar->SetTimeScale(c.scale);
    fixture.Show(At(2013, 3, 4), At(2013, 3, 4));
    EXPECT_EQ(fixture.renderer->DateToY(*At(2013, 3, 4, c.hour, c.minute)), c.y) << c.scale;
  }
}

}  // namespace
}  // namespace kelo::calendar
