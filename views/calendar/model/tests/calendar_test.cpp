/*
 * Drives a whole calendar through its public calls and checks how it picks its days, loads a
 * range, scrolls, selects and reports mouse events. The tests build a fresh fixture, show a range,
 * feed in wheel or mouse arguments or a selection, and read the result back from the days, the
 * selection or the container's counters. Callbacks are recorded as strings in one list, so their
 * order is compared along with their content. The pixel positions follow from the fixture's window
 * size and 16 pixel font and move with the renderer's measures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "views/calendar/model/calendar.h"
#include "views/calendar/model/tests/calendar_fixture.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using testing::At;
using testing::CalendarFixture;
using testing::Ymd;

// Eight days are still columns, nine become a grid. The grid is filled out to whole weeks from the
// Sunday on or before the start: 31 days from 6 March end on Friday 5 April, so it runs from 3
// March to 6 April, 35 days in 5 weeks. Weeks exist only in the grid.
TEST(CalendarRange, DayCountChoosesColumnsOrAGridOfWholeWeeks) {
  const struct {
    int start_day, days;  // in March 2013; 3 March is a Sunday, 6 March a Wednesday
    CCalendar::Mode mode;
    int shown;
    std::string first;
  } cases[] = {
      {4, 1, CCalendar::kDayColumns, 1, "2013-03-04 00"},
      {4, 8, CCalendar::kDayColumns, 8, "2013-03-04 00"},
      {3, 9, CCalendar::kMonthGrid, 14, "2013-03-03 00"},
      {6, 31, CCalendar::kMonthGrid, 35, "2013-03-03 00"},
  };
  for (const auto& c : cases) {
    CalendarFixture fixture;
    auto end = At(2013, 3, c.start_day);
    // The end day is itself shown, so a range of n days ends n - 1 days after its start.
    end->AddDays(c.days - 1);
    fixture.Show(At(2013, 3, c.start_day), end);
    EXPECT_EQ(fixture.calendar->GetMode(), c.mode) << c.days;
    ASSERT_EQ(fixture.calendar->GetDays()->GetCount(), c.shown) << c.days;
    EXPECT_EQ(Ymd(fixture.calendar->GetDays()->GetAt(0)->GetDate()), c.first) << c.days;
    EXPECT_EQ(fixture.calendar->GetWeeks()->GetCount(), c.mode == CCalendar::kMonthGrid ? c.shown / 7 : 0);
  }
}

TEST(CalendarRange, RangesOutsideOneTo35DaysKeepTheOldDays) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 6));
  // Holding a reference keeps the old collection alive, so a new one could not turn up at the same
  // address and pass the pointer comparison below.
  const auto old_days = fixture.calendar->GetDays();
  const struct {
    CManagedObjectPtr<CCalendarDateTime> start, end;
  } cases[] = {
      {At(2013, 3, 10), At(2013, 3, 9)},   // start after end
      {At(2013, 3, 1), At(2013, 4, 5)},    // 36 days
  };
  for (const auto& c : cases) {
    fixture.Show(c.start, c.end);
    EXPECT_EQ(fixture.calendar->GetDays().Get(), old_days.Get());
    EXPECT_EQ(fixture.calendar->GetDays()->GetCount(), 3);
    // The start date takes the refused value although the days do not follow, so after such a call
    // the two no longer agree.
    EXPECT_EQ(Ymd(fixture.calendar->GetStartDate()), Ymd(c.start));
  }
}

class RecordingEngine : public CCalendarDataEngine {
 public:
  void OnLoad(CCalendar&, const CCalendarEventArgsLoad& args) override {
    loads.push_back(Ymd(args.GetStart()) + " " + Ymd(args.GetEnd()));
  }
  void OnItemsArranged(CCalendar&, const CCalendarEventArgs&) override { ++arranged; }
  std::vector<std::string> loads;
  int arranged = 0;
};

// The times of day given are dropped: 4 March 12:00 to 6 March 8:00 is loaded as 4 March 0:00 to 6
// March 23:59. Ymd stops at the hour, so the minute is checked apart. Setting the engine and
// showing the range make one load between them, while the number of arrangements is left open.
TEST(CalendarRange, EveryRangeIsLoadedFromMidnightToTheLastSecond) {
  CalendarFixture fixture;
  auto engine = MakeManaged<RecordingEngine>();
  fixture.calendar->SetDataEngine(engine);
  fixture.Show(At(2013, 3, 4, 12), At(2013, 3, 6, 8));
  ASSERT_EQ(engine->loads.size(), 1u);
  EXPECT_EQ(engine->loads[0], "2013-03-04 00 2013-03-06 23");
  EXPECT_EQ(fixture.calendar->GetEndDate()->GetMinute(), 59);
  EXPECT_GE(engine->arranged, 1);
}

// A delta of 120 is one notch of the wheel; the buttons carry the modifier keys as well.
CManagedObjectPtr<CCalendarEventArgMouse> Wheel(int32_t delta, int32_t buttons) {
  auto args = MakeManaged<CCalendarEventArgMouse>(MakeManaged<CCalendarPoint>(100, 100));
  args->SetWheelDelta(delta);
  args->SetButtonState(buttons);
  return args;
}

// The two ways of moving have opposite signs. With Shift a negative delta goes back by the length
// of the range, here 7 days from 4 March to 25 February. Without it the month grid goes forward by
// one week on a negative delta, from 3 to 10 March, although 28 days are shown.
TEST(CalendarWheel, ShiftMovesByTheRangeAndThePlainWheelByAWeek) {
  const struct {
    int start_day, end_day, delta, buttons;
    std::string start;
  } cases[] = {
      {4, 10, -120, CCalendarEventArgMouse::kShift, "2013-02-25 00"},
      {4, 10, 120, CCalendarEventArgMouse::kShift, "2013-03-11 00"},
      {3, 30, -120, 0, "2013-03-10 00"},  // month grid: negative moves forward
      {3, 30, 120, 0, "2013-02-24 00"},
  };
  for (const auto& c : cases) {
    CalendarFixture fixture;
    fixture.Show(At(2013, 3, c.start_day), At(2013, 3, c.end_day));
    auto args = Wheel(c.delta, c.buttons);
    fixture.calendar->OnMouseWheel(*args);
    EXPECT_EQ(Ymd(fixture.calendar->GetStartDate()), c.start) << c.delta << " " << c.buttons;
  }
}

// The scroll position is zero at the top and negative below it. The body starts at 20 + 24 = 44
// and holds (599 - 44) / 26 = 21 whole units of the 48, so the lowest position is 21 - 48 = -27.
TEST(CalendarWheel, TimeScaleScrollsBetweenTheTopAndTheLastUnit) {
  CalendarFixture fixture;
  fixture.container.height = 600;  // 48 units of 26 below a header and strip of 44
  fixture.Show(At(2013, 3, 4), At(2013, 3, 4));
  auto up = Wheel(120, 0);
  fixture.calendar->OnMouseWheel(*up);
  EXPECT_EQ(fixture.calendar->GetScrollPosition(), 0);
  auto down = Wheel(-120, 0);
  // More notches than there are units, so the scrolling runs into its lower stop.
  for (int i = 0; i < 60; ++i) fixture.calendar->OnMouseWheel(*down);
  const int32_t visible = fixture.renderer->GetVisibleUnitCount();
  EXPECT_EQ(visible, (599 - 44) / 26);
  EXPECT_EQ(fixture.calendar->GetScrollPosition(), visible - 48);
  // With Control the wheel changes the scale instead of scrolling; a negative notch takes the next
  // finer step, from 30 to 15 minutes.
  auto zoom = Wheel(-120, CCalendarEventArgMouse::kControl);
  fixture.calendar->OnMouseWheel(*zoom);
  EXPECT_EQ(fixture.calendar->GetTimeScale(), 15);
}

class RecordingHandler : public CCalendarEventHandler {
 public:
  void OnItemPressed(CCalendar&, const CCalendarEventArgsItem& args) override {
    events.push_back("pressed " + args.GetItem()->GetCaption());
  }
  void OnItemReleased(CCalendar&, const CCalendarEventArgsItem& args) override {
    events.push_back("released " + args.GetItem()->GetCaption());
  }
  void OnItemDoubleClick(CCalendar&, const CCalendarEventArgsItem& args) override {
    events.push_back("double " + args.GetItem()->GetCaption());
  }
  // Keeps the index of the day, which tells whether the press or the release chose it.
  void OnDayHeaderClick(CCalendar&, const CCalendarEventArgsDay& args) override {
    events.push_back("header " + std::to_string(args.GetDay()->GetIndex()));
  }
  std::vector<std::string> events;
};

CManagedObjectPtr<CCalendarEventArgMouse> Mouse(int32_t x, int32_t y, int32_t buttons = 0) {
  auto args = MakeManaged<CCalendarEventArgMouse>(MakeManaged<CCalendarPoint>(x, y));
  args->SetButtonState(buttons);
  return args;
}

// The press at (150, 200) falls in column (150 - 20) / 98 = 1 and row (200 - 20) / 104 = 1, day 8;
// the release falls in column 0 of the same row, day 7. Dragging backwards selects both. The
// release at y 130 is 6 pixels below the cell's top at 124, in the header strip, so the header
// click names day 7.
TEST(CalendarMouse, DraggingOverDaysSelectsThemAndShiftExtends) {
  CalendarFixture fixture;
  auto handler = MakeManaged<RecordingHandler>();
  fixture.calendar->SetEventHandler(handler);
  fixture.ShowFiveWeeks();
  const auto press = Mouse(150, 200);  // day 8
  const auto release = Mouse(30, 130);  // day 7, the earlier one
  fixture.calendar->OnMouseDown(*press);
  fixture.calendar->OnMouseUp(*release);
  EXPECT_EQ(fixture.calendar->GetSelectedElements().GetCount(), 2);
  EXPECT_TRUE(fixture.calendar->GetDays()->GetAt(7)->IsSelected());
  EXPECT_TRUE(fixture.calendar->GetDays()->GetAt(8)->IsSelected());
  EXPECT_EQ(handler->events, std::vector<std::string>{"header 7"});

  const auto shift_press = Mouse(350, 400, CCalendarEventArgMouse::kShift);  // day 24
  fixture.calendar->OnMouseDown(*shift_press);
  fixture.calendar->OnMouseUp(*shift_press);
  // Shift extends from the day of the last plain press, 8, and not from the earlier day 7 where
  // the drag ended, so day 7 drops out.
  EXPECT_EQ(fixture.calendar->GetSelectedElements().GetCount(), 24 - 8 + 1);
  EXPECT_FALSE(fixture.calendar->GetDays()->GetAt(7)->IsSelected());
}

TEST(CalendarMouse, AnItemIsPressedReleasedAndDoubleClicked) {
  CalendarFixture fixture;
  auto handler = MakeManaged<RecordingHandler>();
  fixture.calendar->SetEventHandler(handler);
  fixture.Show(At(2013, 3, 4), At(2013, 3, 4));
  auto first = fixture.Add(At(2013, 3, 4, 0, 0), At(2013, 3, 4, 1, 0));
  auto second = fixture.Add(At(2013, 3, 4, 2, 0), At(2013, 3, 4, 3, 0));
  first->SetCaption("first");
  second->SetCaption("second");
  fixture.renderer->LayoutItems();
  const auto& bounds = *second->GetBounds();
  const auto on_second = Mouse(bounds.GetX() + 10, bounds.GetY() + 10);
  // Selected directly, so that the press on the other item has something to clear.
  first->SetSelected(true);
  fixture.calendar->OnMouseDown(*on_second);
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  fixture.calendar->OnMouseUp(*on_second);
  fixture.calendar->OnMouseDoubleClick(*on_second);
  const auto empty = Mouse(790, 590);
  fixture.calendar->OnMouseDoubleClick(*empty);
  // An item outside the shown range has no place in the window. The double click at the corner
  // checks that it is not hit at (0, 0), where a rectangle of zeros would lie.
  fixture.Add(At(2013, 3, 9, 2), At(2013, 3, 9, 3))->SetCaption("not shown");
  fixture.renderer->LayoutItems();
  const auto origin = Mouse(0, 0);
  fixture.calendar->OnMouseDoubleClick(*origin);
  // Three entries in all: neither the double click on the empty spot nor the one at the corner
  // added any.
  EXPECT_EQ(handler->events,
            (std::vector<std::string>{"pressed second", "released second", "double second"}));
}

// The ends may be given in either order. From 23:00 to 1:00 the selection takes units 46 and 47 of
// the first day and 0, 1 and 2 of the next, 5 in all.
TEST(CalendarSelection, UnitsContinueOverMidnightAndMixedTypesSelectNothing) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 5));
  const auto& days = *fixture.calendar->GetDays();
  const auto late = days.GetAt(0)->GetTimeScaleUnits()->GetAt(46);   // 23:00
  const auto early = days.GetAt(1)->GetTimeScaleUnits()->GetAt(2);   // 1:00 next day
  fixture.calendar->SetSelection(early, late);
  EXPECT_EQ(fixture.calendar->GetSelectedElements().GetCount(), 5);
  EXPECT_TRUE(days.GetAt(1)->GetTimeScaleUnits()->GetAt(0)->IsSelected());

  // A day top and a unit have no common order, so the call selects nothing and also clears the
  // earlier selection.
  fixture.calendar->SetSelection(days.GetAt(0)->GetDayTop(), early);
  EXPECT_EQ(fixture.calendar->GetSelectedElements().GetCount(), 0);
  EXPECT_FALSE(late->IsSelected());
}

TEST(CalendarSelection, AUnitScrolledOffIsNotHitWhereItsOldBoundsLie) {
  CalendarFixture fixture;
  fixture.Show(At(2013, 3, 4), At(2013, 3, 4));
  const auto& units = *fixture.calendar->GetDays()->GetAt(0)->GetTimeScaleUnits();
  const CCalendarPoint in_first(100, 44 + 5);
  EXPECT_EQ(units.HitTest(in_first).Get(), units.GetAt(0).Get());
  fixture.calendar->SetScrollPosition(-2);
  EXPECT_FALSE(units.GetAt(0)->IsVisible());
  // Taken from the hidden unit's own bounds after scrolling: a hit test that looked at bounds and
  // not at visibility would still return the unit here.
  const CCalendarPoint in_hidden(100, units.GetAt(0)->GetBounds()->GetY() + 5);
  EXPECT_FALSE(units.HitTest(in_hidden));
  EXPECT_EQ(units.HitTest(in_first).Get(), units.GetAt(2).Get());
}

TEST(CalendarMouse, AHeaderClickNeedsASelectionPress) {
  CalendarFixture fixture;
  auto handler = MakeManaged<RecordingHandler>();
  fixture.calendar->SetEventHandler(handler);
  fixture.ShowFiveWeeks();
  auto item = fixture.Add(At(2013, 3, 4, 9), At(2013, 3, 4, 10));
  item->SetCaption("cycle");
  fixture.renderer->LayoutItems();
  const auto on_item = Mouse(item->GetBounds()->GetX() + 5, item->GetBounds()->GetY() + 5);
  const auto on_header = Mouse(150, 130);  // header strip of day 8
  fixture.calendar->OnMouseDown(*on_item);
  // The release is reported for the item that was pressed, even though the pointer is now over
  // another day's header. That header gets no click, because the press did not begin a selection;
  // the second pair of calls shows that it otherwise would.
  fixture.calendar->OnMouseUp(*on_header);
  fixture.calendar->OnMouseDown(*on_header);
  fixture.calendar->OnMouseUp(*on_header);
  EXPECT_EQ(handler->events,
            (std::vector<std::string>{"pressed cycle", "released cycle", "header 8"}));
}

TEST(CalendarSelection, SelectionChangesRepaintOnlyTheirBounds) {
  CalendarFixture fixture;
  fixture.ShowFiveWeeks();
  const auto& days = *fixture.calendar->GetDays();
  // Showing the range may already have repainted the whole window, so the count starts here.
  fixture.container.whole_window_invalidations = 0;
  fixture.calendar->SetSelection(days.GetAt(8), days.GetAt(10));
  fixture.calendar->SetSelectionFocus(days.GetAt(3));
  EXPECT_EQ(fixture.container.whole_window_invalidations, 0);
  // The new focus on day 3 keeps day 8 as the other end. Days 3 to 6 lie in the first row and 7
  // and 8 at the left of the second, so their common rectangle spans all seven columns and two
  // rows. Days 9 and 10, which lose their selection, lie within it.
  EXPECT_TRUE(fixture.calendar->GetDirtyRectangle()->SameNumbers(
      *CCalendarRectangle::FromLTRB(20, 20, 20 + 6 * 98 + 97, 124 + 103)));  // days 3 to 8
  fixture.calendar->SetScrollPosition(0);
  EXPECT_EQ(fixture.container.whole_window_invalidations, 1);
}

}  // namespace
}  // namespace kelo::calendar
