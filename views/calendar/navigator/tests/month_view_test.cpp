// The month navigator: its months laid out over a fixed window and a
// surface of fixed text sizes, picked from with the mouse as the window
// hands it on; and painted under a virtual display, with colours read back
// at points that follow from the layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/image.h>

#include "platform/oleaut/locale.h"
#include "platform/ui/child_window.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/testing/gui_test_support.h"
#include "views/calendar/model/tests/calendar_fixture.h"
#include "views/calendar/navigator/month_view.h"
#include "views/calendar/window/calendar_system.h"
#include "views/calendar/window/calendar_window.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using testing::At;
using testing::Ymd;

// Cells of bold "31" (18 pixels) and the 16-pixel line, 2 pixels of
// padding on every side: 22 x 20, a month 154 x 160.
struct Navigator {
  // The view is built before the container has a size, so Recalculate comes last, once the size,
  // the listener and the first month are set. The default window holds exactly one month, and any
  // day of March picks March.
  explicit Navigator(int32_t width = 154, int32_t height = 160, LCID lcid = 0x0809)
      : view(MakeManaged<CCalendarViewMonth>(container, *oleaut::FindLocale(lcid))) {
    container.width = width;
    container.height = height;
    // The listener keeps `this`, so a Navigator has to stay where it was built; a copy's view
    // would go on counting in the original.
    view->SetSelectionListener([this] { ++changes; });
    view->SetFirstMonth(At(2013, 3, 20));
    view->Recalculate();
  }

  // The cell of `date` in the first month that shows it.
  const CCalendarRectangle& Cell(int month, int day) const {
    const auto date = At(2013, month, day);
    for (const auto& shown : view->GetMonths()) {
      for (const auto& cell : shown->GetDays()) {
        // Six weeks of cells take in days of the neighbouring months, so with several months shown
        // a date can stand in two of them. Passing over the other-month cells leaves the one in
        // its own month.
        if (!cell->IsOtherMonth() && cell->GetDate()->IsSameDay(*date)) return *cell->GetBounds();
      }
    }
    // ADD_FAILURE fails the test but lets it run on, as a function that returns a value needs; the
    // static rectangle gives the caller a reference that stays valid.
    ADD_FAILURE() << "no cell for " << month << "/" << day;
    static const CCalendarRectangle kNone;
    return kNone;
  }
  static CCalendarEventArgMouse PointerAt(const CCalendarRectangle& r) {
    // Whole-number halves: a 22 x 20 cell at (0, 40) gives (11, 50), well clear of the edges
    // shared with its neighbours.
    return CCalendarEventArgMouse(MakeManaged<CCalendarPoint>(r.GetX() + r.GetWidth() / 2, r.GetY() + r.GetHeight() / 2));
  }
  void Click(int month, int day) {
    view->OnMouseDown(PointerAt(Cell(month, day)));
    view->OnMouseUp(PointerAt(Cell(month, day)));
  }
  std::string Selection() const {
    const auto& start = view->GetSelectionStart();
    const auto& end = view->GetSelectionEnd();
    if (!start || !end) return "none";
    // Ymd gives the date and the hour. Only the end has its minute added, which tells 23:59 from a
    // bare 23.
    return Ymd(start.Get()) + " to " + Ymd(end.Get()) + ":" + std::to_string(end->GetMinute());
  }
  std::string FirstTitle() const {
    // Reads the date of the first month, not the drawn title, and formats it in British English
    // whatever locale the view was given.
    return view->GetMonths().front()->GetDate()->Format(kMonth | kMonthName | kYear, *oleaut::FindLocale(0x0809));
  }

  // Declared before the view, so it is built first and destroyed last; the view holds a reference
  // to it.
  testing::FixedContainer container;
  CManagedObjectPtr<CCalendarViewMonth> view;
  int changes = 0;
};

TEST(CalendarNavigator, MonthsFillTheWindowTwoPixelsApartWithTheArrowsInTheOuterTitles) {
  // A month is seven cells of 22 across and eight rows of 20 down. In 200 pixels one month leaves
  // 46 over, so it starts at 23; in 478 three months and two gaps take 466, so the first starts at
  // 6.
  const struct {
    int32_t width;
    int columns;
    int32_t first_x;
  } cases[] = {{154, 1, 0}, {200, 1, 23}, {3 * 156 + 10, 3, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    Navigator navigator(c.width);
    const auto& view = *navigator.view;
    EXPECT_EQ(view.GetMonthWidth(), 154);
    EXPECT_EQ(view.GetMonthHeight(), 160);
    // An ASSERT, because the loop below would otherwise index past the end of a shorter list.
    ASSERT_EQ(static_cast<int>(view.GetMonths().size()), c.columns);
    for (int i = 0; i < c.columns; ++i) {
      EXPECT_EQ(view.GetMonths()[i]->GetLocation()->GetX(), c.first_x + i * 156);
      EXPECT_EQ(view.GetMonths()[i]->GetDate()->GetMonth(), 3 + i);
    }
    EXPECT_TRUE(view.GetPreviousArrow().SameNumbers(CCalendarRectangle(c.first_x + 2, 2, 16, 16)));
    // With three months the last starts at 6 + 312 = 318 and its arrow at 454, 2 pixels short of
    // the title's right edge. With one month both arrows share a title.
    const int32_t last_x = c.first_x + (c.columns - 1) * 156;
    EXPECT_TRUE(view.GetNextArrow().SameNumbers(CCalendarRectangle(last_x + 154 - 18, 2, 16, 16)));
  }
}

TEST(CalendarNavigator, DayNamesKeepTheirFirstTwoLetters) {
  // British English and German. Both lists begin with Sunday, so the locale changes the names and
  // not the order of the columns.
  const struct {
    LCID lcid;
    std::vector<std::string> names;
  } cases[] = {{0x0809, {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"}},
               {0x0407, {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}}};
  for (const auto& c : cases) {
    Navigator navigator(154, 160, c.lcid);
    EXPECT_EQ(navigator.view->GetMonths().front()->GetDayNames(), c.names) << c.lcid;
  }
}

TEST(CalendarNavigator, AClickSelectsAfterTheMode) {
  // 20 March 2013 is a Wednesday, in the week from Sunday 17 to Saturday 23. The three work-week
  // rows therefore expect the same Monday to Friday.
  const struct {
    CCalendarViewMonth::SelectionMode mode;
    int day;
    const char* selection;
  } cases[] = {
      {CCalendarViewMonth::kSelectWorkWeek, 17, "2013-03-18 00 to 2013-03-22 23:59"},  // Sunday: the week after
      {CCalendarViewMonth::kSelectWorkWeek, 23, "2013-03-18 00 to 2013-03-22 23:59"},  // Saturday: the week before
      {CCalendarViewMonth::kSelectWorkWeek, 20, "2013-03-18 00 to 2013-03-22 23:59"},
      {CCalendarViewMonth::kSelectWeek, 20, "2013-03-17 00 to 2013-03-23 23:59"},
      {CCalendarViewMonth::kSelectMonth, 20, "2013-03-01 00 to 2013-03-31 23:59"},
      {CCalendarViewMonth::kSelectDay, 20, "2013-03-20 00 to 2013-03-20 23:59"},
      {CCalendarViewMonth::kSelectRange, 20, "2013-03-20 00 to 2013-03-20 23:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    // A new navigator for each row starts with no selection and a count of 0.
    Navigator navigator;
    navigator.view->SetSelectionMode(c.mode);
    navigator.Click(3, c.day);
    EXPECT_EQ(navigator.Selection(), c.selection);
    // The mode sets both a start and an end, yet the listener hears of one change; the release
    // adds none.
    EXPECT_EQ(navigator.changes, 1);
  }
}

TEST(CalendarNavigator, DraggingMovesTheEndNearerTheDayAndKeepsWithinTheLimit) {
  Navigator navigator;
  auto& view = *navigator.view;
  const auto move = [&](int day) { view.OnMouseMove(Navigator::PointerAt(navigator.Cell(3, day))); };
  // The press selects the 10th alone and is the first change. The 5th lies before the start, so
  // the start moves; the 12th is 2 days from the end and 7 from the start, so the end moves. That
  // makes three.
  view.OnMouseDown(Navigator::PointerAt(navigator.Cell(3, 10)));
  move(5);
  EXPECT_EQ(navigator.Selection(), "2013-03-05 00 to 2013-03-10 23:59");
  move(12);
  EXPECT_EQ(navigator.Selection(), "2013-03-05 00 to 2013-03-12 23:59");
  view.OnMouseUp(Navigator::PointerAt(navigator.Cell(3, 12)));
  EXPECT_EQ(navigator.changes, 3);

  // The limit is exclusive: from the 10th, the 16th is 6 days away and makes a selection of seven
  // days. The press is the fourth change and the move to the 16th the fifth.
  view.SetMaximumSelectionDays(7);
  view.OnMouseDown(Navigator::PointerAt(navigator.Cell(3, 10)));
  move(17);  // 7 days away: refused, and nothing is told
  EXPECT_EQ(navigator.Selection(), "2013-03-10 00 to 2013-03-10 23:59");
  move(16);
  EXPECT_EQ(navigator.Selection(), "2013-03-10 00 to 2013-03-16 23:59");
  EXPECT_EQ(navigator.changes, 5);
  // A press far from the selection starts a new one.
  view.OnMouseDown(Navigator::PointerAt(navigator.Cell(3, 30)));
  EXPECT_EQ(navigator.Selection(), "2013-03-30 00 to 2013-03-30 23:59");
}

TEST(CalendarNavigator, TheWheelAndTheArrowsPageAndKeepTheSelection) {
  Navigator navigator;
  auto& view = *navigator.view;
  navigator.Click(3, 20);
  // This point lies inside the previous arrow, yet the sign of the wheel's delta alone decides the
  // direction: below zero pages forward. 120 is one notch.
  CCalendarEventArgMouse wheel(MakeManaged<CCalendarPoint>(5, 5));
  wheel.SetWheelDelta(-120);
  view.OnMouseWheel(wheel);
  EXPECT_EQ(navigator.FirstTitle(), "April 2013");
  wheel.SetWheelDelta(120);
  view.OnMouseWheel(wheel);
  view.OnMouseWheel(wheel);
  EXPECT_EQ(navigator.FirstTitle(), "February 2013");
  // Two presses without a release between them page twice, from February to April. The arrow is
  // asked for again each time.
  view.OnMouseDown(Navigator::PointerAt(view.GetNextArrow()));
  view.OnMouseDown(Navigator::PointerAt(view.GetNextArrow()));
  EXPECT_EQ(navigator.FirstTitle(), "April 2013");
  // Moving onto the arrow must not page: only the press that follows takes April back to March.
  view.OnMouseMove(Navigator::PointerAt(view.GetPreviousArrow()));
  view.OnMouseDown(Navigator::PointerAt(view.GetPreviousArrow()));
  EXPECT_EQ(navigator.FirstTitle(), "March 2013");
  EXPECT_EQ(navigator.Selection(), "2013-03-20 00 to 2013-03-20 23:59");
  // Only the click at the start was told; paging changes the months shown, not the selection.
  EXPECT_EQ(navigator.changes, 1);
}

// The navigator in a window of a fixed desktop, painted.
class CNavigatorSystem : public CCalendarSystem {
 public:
  // Any desktop colour but the window's comes out black, so a part painted in the wrong system
  // colour stands out against the expected ones.
  Argb GetSystemColor(int32_t index) const override {
    return index == CCalendarViewMonth::kSystemWindow ? CCalendarColor::kOpaqueWhite : CCalendarColor::kOpaqueBlack;
  }
  // A named font of fixed size. The width of its text still depends on the machine's text drawing,
  // so the test below works from the measured month width and not from 154.
  CManagedObjectPtr<CCalendarFont> GetWindowFont() const override {
    return MakeManaged<CCalendarFont>("DejaVu Sans", 9, false);
  }
};

// Hands paints and sizes on to the navigator and counts the paints.
class CPaintCounter : public CCalendarContent {
 public:
  explicit CPaintCounter(CCalendarContent& inner) : inner_(inner) {}
  void OnPaint(CCalendarGraphics& graphics) override {
    inner_.OnPaint(graphics);
    // Counted after the inner paint, so a higher count means a finished picture.
    ++paints;
  }
  void OnSize() override { inner_.OnSize(); }
  int paints = 0;

 private:
  // Not owned: the navigator has to outlive this counter.
  CCalendarContent& inner_;
};

Argb PixelAt(const wxImage& image, int x, int y) {
  // A point outside the image gives 0, which has no alpha and so equals none of the opaque colours
  // expected.
  if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return 0;
  return CCalendarColor::kOpaqueBlack | (static_cast<Argb>(image.GetRed(x, y)) << 16) |
         (static_cast<Argb>(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y);
}

TEST(CalendarNavigatorPainting, MonthsShowTitlesSelectionTodayAndArrows) {
  constexpr Argb kTitle = 0xFFC2DAFC;
  constexpr Argb kSelected = 0xFFF4CC52;
  // Not set on the view below, unlike the title, selection and arrow colours: this is the view's
  // own colour for today.
  constexpr Argb kToday = 0xFF800000;
  constexpr Argb kArrow = 0xFF77A1D3;
  constexpr Argb kWindow = CCalendarColor::kOpaqueWhite;
  CNavigatorSystem system;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "navigator");
  auto* window = kelo::ui::MakeChildWindow<CCalendarWindowWx>(frame, system);
  auto view = MakeManaged<CCalendarViewMonth>(window->GetContainer(), *oleaut::FindLocale(0x0809));
  auto& colours = view->GetColors();
  colours.Set(CCalendarViewMonth::Color::kArrow, kArrow);
  colours.Set(CCalendarViewMonth::Color::kDayBackgroundSelected, kSelected);
  colours.Set(CCalendarViewMonth::Color::kTitleBackground, kTitle);
  // Both title colours are the same, so the result doesn't depend on whether the window has the
  // focus.
  colours.Set(CCalendarViewMonth::Color::kTitleBackgroundInactive, kTitle);
  view->SetToday(At(2013, 3, 20));
  view->SetFirstMonth(At(2013, 3, 1));
  view->SetSelection(*At(2013, 3, 11), *At(2013, 3, 13));
  CPaintCounter counter(*view);
  window->SetContent(&counter);
  // The month width is 0 until the cells are measured, and the widths of both cases are reckoned
  // from it.
  view->Recalculate();
  const int32_t month_width = view->GetMonthWidth();
  const struct {
    const char* picture;
    int32_t width;
    int months;
  } cases[] = {{"calendar_navigator_one_month", month_width, 1},
               {"calendar_navigator_three_months", 3 * (month_width + 2) + 6, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    frame->SetClientSize(c.width, view->GetMonthHeight());
    window->SetSize(c.width, view->GetMonthHeight());
    frame->Show();
    ASSERT_TRUE(kelo::ui::testing::WaitUntil([&] { return static_cast<int>(view->GetMonths().size()) == c.months; }));
    // Taken before Refresh, so the wait ends only with a paint that comes after the new layout.
    const int before = counter.paints;
    window->Refresh();
    ASSERT_TRUE(kelo::ui::testing::WaitUntil([&] { return counter.paints > before; }));
    wxImage image;
    ASSERT_TRUE(kelo::ui::testing::WaitUntil([&] {
      // The capture can lag behind the resize, so it is repeated until its width is the new one.
      image = kelo::ui::CaptureWindow(window);
      return image.IsOk() && image.GetWidth() == c.width;
    }));
    EXPECT_TRUE(kelo::ui::testing::Screenshot(frame, c.picture));
    for (int i = 0; i < c.months; ++i) {
      const auto& title = *view->GetMonths()[i]->GetTitleBounds();
      // A quarter of the way along is clear of the arrow, and two rows above the bottom is in the
      // padding under the text.
      EXPECT_EQ(PixelAt(image, title.GetX() + title.GetWidth() / 4, title.GetBottom() - 2), kTitle) << i;
      if (i > 0) {
        // Two pixels of window between neighbours.
        EXPECT_EQ(PixelAt(image, title.GetX() - 1, title.GetY() + 2), kWindow) << i;
        EXPECT_EQ(PixelAt(image, title.GetX() - 2, title.GetY() + 2), kWindow) << i;
        // The third pixel to the left is the neighbour's title again, so the gap is no wider than
        // two.
        EXPECT_EQ(PixelAt(image, title.GetX() - 3, title.GetBottom() - 2), kTitle) << i;
      }
    }
    const auto cell = [&](int day) -> const CCalendarRectangle& {
      for (const auto& shown : view->GetMonths().front()->GetDays()) {
        if (!shown->IsOtherMonth() && shown->GetDate()->GetDay() == day) return *shown->GetBounds();
      }
      // A missing day falls back to the title, whose colour matches none of the colours expected
      // of a day, so the check fails.
      return *view->GetMonths().front()->GetTitleBounds();
    };
    for (const int day : {11, 12, 13}) EXPECT_EQ(PixelAt(image, cell(day).GetX() + 1, cell(day).GetY() + 1), kSelected);
    // The selection's end is taken to the last second of the 13th and must not spill into the
    // 14th. That cell has no fill, so the window shows.
    EXPECT_EQ(PixelAt(image, cell(14).GetX() + 1, cell(14).GetY() + 1), kWindow);
    const auto& today = cell(20);
    // The 20th is outside the selection. The outermost pixel columns at half height meet the frame
    // and miss the number.
    EXPECT_EQ(PixelAt(image, today.GetX(), today.GetY() + today.GetHeight() / 2), kToday);
    EXPECT_EQ(PixelAt(image, today.GetRight() - 1, today.GetY() + today.GetHeight() / 2), kToday);
    // Each arrow is solid next to its base, the title's colour beyond its tip.
    const auto& previous = view->GetPreviousArrow();
    const auto& next = view->GetNextArrow();
    const int32_t middle = previous.GetY() + previous.GetHeight() / 2;
    EXPECT_EQ(PixelAt(image, previous.GetRight() - 2, middle), kArrow);
    EXPECT_EQ(PixelAt(image, previous.GetX() + 2, middle), kTitle);
    EXPECT_EQ(PixelAt(image, next.GetX() + 2, middle), kArrow);
    EXPECT_EQ(PixelAt(image, next.GetRight() - 2, middle), kTitle);
  }
  // The counter and the view are locals, while Destroy may delete the frame later, so the window
  // has to let go of them first.
  window->SetContent(nullptr);
  frame->Destroy();
}

}  // namespace
}  // namespace kelo::calendar
