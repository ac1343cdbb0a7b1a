// The calendar's host window under a virtual display: navigator and
// calendar side by side, the navigator's selection shown in the calendar,
// the wheel handed to the window under the pointer, and the sideways
// scrolling of a window narrower than the navigator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/frame.h>

#include "platform/oleaut/locale.h"
#include "platform/ui/child_window.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/testing/gui_test_support.h"
#include "views/calendar/host/calendar_host.h"
#include "views/calendar/model/tests/calendar_fixture.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;
using testing::At;
using testing::Ymd;

// Fixed colours and font keep the measured sizes and the screenshots independent of the desktop's
// settings.
class CFixedSystem : public CCalendarSystem {
 public:
  Argb GetSystemColor(int32_t index) const override {
    return index == CCalendarViewMonth::kSystemWindow ? CCalendarColor::kOpaqueWhite : CCalendarColor::kOpaqueBlack;
  }
  CManagedObjectPtr<CCalendarFont> GetWindowFont() const override {
    return MakeManaged<CCalendarFont>("DejaVu Sans", 9, false);
  }
};

// Adds no items; it only notes each requested range as text, so a test can count the loads and
// compare their limits, such as "2013-03-11 00 to 2013-03-13 23".
class CRecordingEngine : public CCalendarDataEngine {
 public:
  void OnLoad(CCalendar&, const CCalendarEventArgsLoad& args) override {
    loads.push_back(Ymd(args.GetStart().Get()) + " to " + Ymd(args.GetEnd().Get()));
  }
  std::vector<std::string> loads;
};

// Each test gets a shown frame with a 900 by 400 client area and the host as its child. The host
// pointer is not owned here: it goes with the frame.
class CalendarHost : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "calendar host");
    host_ = kelo::ui::MakeChildWindow<CCalendarHostWindow>(frame_, System(), *oleaut::FindLocale(0x0809));
    frame_->SetClientSize(900, 400);
    frame_->Show();
    // The host gets its size through events, so the tests start only after the width has arrived
    // and OnSize has something to work with.
    ASSERT_TRUE(WaitUntil([&] { return host_->GetClientSize().GetWidth() == 900; }));
  }
  void TearDown() override { frame_->Destroy(); }

  void Resize(int width) {
    frame_->SetClientSize(width, 400);
    // The scrollbar and child positions are only worth checking once the new width has reached the
    // host.
    ASSERT_TRUE(WaitUntil([&] { return host_->GetClientSize().GetWidth() == width; }));
  }
  // A wheel turn as the toolkit hands it to `window`, at `point` there.
  static void Wheel(wxWindow* window, wxPoint point, int rotation) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    // OnWheel takes the event object as the origin of the position, so a wrong or absent window
    // here would shift the point.
    event.SetEventObject(window);
    event.SetPosition(point);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    // Processed at once, not queued, so a test can check the effect right after the call.
    window->GetEventHandler()->ProcessEvent(event);
  }
  int FirstMonth() const { return host_->GetNavigator()->GetMonths().front()->GetDate()->GetMonth(); }
  // Finds a day of the first month shown. Cells of neighbouring months are passed over because
  // they can carry the same number, as a 31 before the 1st does. If no cell matches, the title's
  // bounds come back, which belong to no day.
  const CCalendarRectangle& Cell(int day) const {
    for (const auto& cell : host_->GetNavigator()->GetMonths().front()->GetDays()) {
      if (!cell->IsOtherMonth() && cell->GetDate()->GetDay() == day) return *cell->GetBounds();
    }
    return *host_->GetNavigator()->GetMonths().front()->GetTitleBounds();
  }
  // Aims at the middle of the rectangle: x 10 with width 20 gives 20, well away from the borders
  // shared with other cells.
  static CCalendarEventArgMouse Pointer(const CCalendarRectangle& r) {
    return CCalendarEventArgMouse(MakeManaged<CCalendarPoint>(r.GetX() + r.GetWidth() / 2, r.GetY() + r.GetHeight() / 2));
  }

  // The frame goes at the next idle time, after the fixture.
  static const CFixedSystem& System() {
    // The host keeps a reference to the system, and the frame is destroyed later than the fixture,
    // so a fixture member would be gone too early.
    static const CFixedSystem system;
    return system;
  }
  wxFrame* frame_ = nullptr;
  CCalendarHostWindow* host_ = nullptr;
};

TEST_F(CalendarHost, TheNavigatorTakesOneMonthsWidthAndTheCalendarTheRest) {
  const int32_t navigator = host_->GetNavigatorWidth();
  ASSERT_GT(navigator, 100);
  EXPECT_EQ(host_->GetNavigatorWindow()->GetRect(), wxRect(0, 0, navigator, 400));
  EXPECT_EQ(host_->GetCalendarWindow()->GetRect(), wxRect(navigator, 0, 900 - navigator, 400));
  // One column of as many months as the height holds.
  const auto& months = host_->GetNavigator()->GetMonths();
  // The 2 is the padding that MakeNavigator sets. A month height of 130, for example, gives 400 /
  // 132 = 3 months.
  EXPECT_EQ(static_cast<int>(months.size()), 400 / (host_->GetNavigator()->GetMonthHeight() + 2));
  for (const auto& month : months) EXPECT_EQ(month->GetLocation()->GetX(), 0);
  EXPECT_EQ(host_->GetScrollLimit(), 0);
  EXPECT_FALSE(host_->HasScrollbar(wxVERTICAL));
  // Today, in day columns.
  EXPECT_TRUE(host_->GetCalendar()->GetStartDate()->IsSameDay(*CCalendarDateTime::Now()));
  // One day is a short enough range for columns instead of the month grid.
  EXPECT_EQ(host_->GetCalendar()->GetMode(), CCalendar::kDayColumns);
  EXPECT_TRUE(kelo::ui::testing::Screenshot(frame_, "calendar_host"));
}

TEST_F(CalendarHost, ANarrowWindowScrollsSidewaysUpToTheNavigatorsEdgeOnly) {
  const int32_t navigator = host_->GetNavigatorWidth();
  // 40 pixels too narrow, so the scroll limit is 40 and the calendar has no room left.
  Resize(navigator - 40);
  const int32_t client = host_->GetClientSize().GetWidth();
  EXPECT_EQ(host_->GetScrollLimit(), navigator - client);
  EXPECT_EQ(host_->GetScrollRange(wxHORIZONTAL), navigator);
  EXPECT_EQ(host_->GetScrollThumb(wxHORIZONTAL), client);
  EXPECT_FALSE(host_->HasScrollbar(wxVERTICAL));
  // The steps run in order, each from the position the last one left. The thumb value counts only
  // for THUMBTRACK. The second LINEUP shows the stop at 0; PAGEDOWN and the thumb at 10000 show
  // the stop at the limit.
  const struct {
    wxEventType type;
    int thumb;
    int32_t position;
  } steps[] = {{wxEVT_SCROLLWIN_LINEDOWN, 0, 8},
               {wxEVT_SCROLLWIN_LINEUP, 0, 0},
               {wxEVT_SCROLLWIN_LINEUP, 0, 0},
               {wxEVT_SCROLLWIN_PAGEDOWN, 0, navigator - client},
               {wxEVT_SCROLLWIN_THUMBTRACK, 10, 10},
               {wxEVT_SCROLLWIN_THUMBTRACK, 10000, navigator - client}};
  for (const auto& step : steps) {
    wxScrollWinEvent event(step.type, step.thumb, wxHORIZONTAL);
    event.SetEventObject(host_);
    host_->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(host_->GetScrollPosition(), step.position) << step.type;
    EXPECT_EQ(host_->GetNavigatorWindow()->GetPosition().x, -step.position);
  }
  // The wheel over the navigator pages it and scrolls nothing.
  const int month = FirstMonth();
  // The navigator is scrolled 40 to the left here, so this point has x -20 in the host, yet it
  // still lies in the navigator's rectangle, which starts at -40.
  Wheel(host_->GetNavigatorWindow(), wxPoint(20, 60), -120);
  // A turn down goes one month on: 3 gives 4, and 12 wraps to 1.
  EXPECT_EQ(FirstMonth(), month % 12 + 1);
  EXPECT_EQ(host_->GetScrollPosition(), navigator - client);
  // Wide again: no bar, nothing scrolled.
  Resize(900);
  EXPECT_EQ(host_->GetScrollPosition(), 0);
  // The toolkit answers an emptied bar's range as 1.
  EXPECT_LE(host_->GetScrollRange(wxHORIZONTAL), 1);
  EXPECT_EQ(host_->GetNavigatorWindow()->GetPosition().x, 0);
}

TEST_F(CalendarHost, TheWheelGoesToTheWindowUnderThePointer) {
  const int32_t navigator = host_->GetNavigatorWidth();
  // The flags name which of the two must react; the other must stay still. The point at x -1 lies
  // in neither child, so that turn is dropped.
  const struct {
    const char* where;
    wxWindow* window;
    wxPoint point;
    bool pages_navigator;
    bool scrolls_calendar;
  } cases[] = {
      {"navigator", host_->GetNavigatorWindow(), wxPoint(30, 80), true, false},
      {"calendar", host_->GetCalendarWindow(), wxPoint(200, 200), false, true},
      // Reported by the navigator but over the calendar, as while a drag
      // holds the pointer.
      {"calendar through the navigator", host_->GetNavigatorWindow(), wxPoint(navigator + 50, 200), false, true},
      {"the host's edge", host_, wxPoint(-1, 200), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // Month and scroll position carry over from case to case, so each case compares with the
    // values just before its own turn.
    const int month = FirstMonth();
    const int32_t scrolled = host_->GetCalendar()->GetScrollPosition();
    // Turned down, because the calendar starts at position 0 and a turn up would be pinned there
    // without a visible change.
    Wheel(c.window, c.point, -120);
    EXPECT_EQ(FirstMonth() != month, c.pages_navigator);
    EXPECT_EQ(host_->GetCalendar()->GetScrollPosition() != scrolled, c.scrolls_calendar);
  }
}

TEST_F(CalendarHost, DaysPickedInTheNavigatorBecomeTheCalendarsRangeAndAreLoaded) {
  auto engine = MakeManaged<CRecordingEngine>();
  ASSERT_TRUE(host_->SetDataEngine(engine));
  EXPECT_EQ(host_->GetDataEngine().Get(), engine.Get());
  // Setting the engine shows today, which makes the first load.
  ASSERT_EQ(engine->loads.size(), 1u);  // today
  auto& navigator = *host_->GetNavigator();
  // A fixed month makes the cells and the expected dates independent of the day the test runs.
  navigator.SetFirstMonth(At(2013, 3, 1));
  // The press and the two moves change the selection three times; the release on the same day adds
  // no change.
  navigator.OnMouseDown(Pointer(Cell(11)));
  navigator.OnMouseMove(Pointer(Cell(12)));
  navigator.OnMouseMove(Pointer(Cell(13)));
  navigator.OnMouseUp(Pointer(Cell(13)));
  // Shown once the pointer's messages are done with, one range per change.
  EXPECT_EQ(engine->loads.size(), 1u);
  // One load for today and one for each of the three queued changes. By the time the queued calls
  // run the drag is over, so the last load has the full three days.
  ASSERT_TRUE(WaitUntil([&] { return engine->loads.size() == 4; }));
  EXPECT_EQ(engine->loads.back(), "2013-03-11 00 to 2013-03-13 23");
  EXPECT_EQ(host_->GetCalendar()->GetDays()->GetCount(), 3);
  // Goes straight to the calendar without the queue, so the fifth load is there on return.
  host_->ReloadRange();
  ASSERT_EQ(engine->loads.size(), 5u);
  EXPECT_EQ(engine->loads.back(), "2013-03-11 00 to 2013-03-13 23");
  EXPECT_TRUE(kelo::ui::testing::Screenshot(frame_, "calendar_host_three_days"));
}

}  // namespace
}  // namespace kelo::calendar
