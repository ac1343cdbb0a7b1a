// The calendar painted by the system renderer in a window under a virtual
// display: colours are read back at points that follow from the layout of
// the days, and the pictures are left in the build tree's screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/image.h>

#include "platform/oleaut/locale.h"
#include "platform/ui/child_window.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/testing/gui_test_support.h"
#include "views/calendar/model/calendar.h"
#include "views/calendar/model/measuring_surface.h"
#include "views/calendar/model/tests/calendar_fixture.h"
#include "views/calendar/painting/renderer_system.h"
#include "views/calendar/window/calendar_system.h"
#include "views/calendar/window/calendar_window.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::WaitUntil;

// The expected colours are opaque because PixelAt gives full alpha to each pixel it reads, and
// most checks compare them exactly. A change to the colour scheme has to be repeated here.
constexpr Argb kMarchDay = 0xFFFFFFFF;
constexpr Argb kAprilDay = 0xFFA5BFE1;
constexpr Argb kSelectedDay = 0xFFE6EDF7;
constexpr Argb kTodayEdge = 0xFFEE9311;

// Gives the window a fixed font and one fixed system colour, so that neither the measured texts
// nor the pixels depend on the settings of the desktop the tests run on.
class CFixedSystem : public CCalendarSystem {
 public:
  Argb GetSystemColor(int32_t) const override { return CCalendarColor::kOpaqueBlack; }
  CManagedObjectPtr<CCalendarFont> GetWindowFont() const override {
    return MakeManaged<CCalendarFont>("DejaVu Sans", 9, false);
  }
};

// A window that the calendar fills, painted by the system renderer.
class CalendarPainting : public ::testing::Test, public CCalendarContent {
 protected:
  // The order matters: the calendar is built on the window's container and the renderer on the
  // calendar, and the fixture becomes the window's content last, because OnPaint and OnSize use
  // renderer_ and calendar_ without checking them.
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "calendar", wxDefaultPosition, wxDefaultSize);
    window_ = kelo::ui::MakeChildWindow<CCalendarWindowWx>(frame_, system_);
    frame_->SetClientSize(720, 540);
    calendar_ = MakeManaged<CCalendar>(window_->GetContainer(), *oleaut::FindLocale(0x0809));
    ASSERT_TRUE(calendar_->Initialize());
    renderer_ = MakeManaged<CCalendarRendererSystem>(calendar_.Get());
    // A fixed today, Wednesday 20 March 2013, keeps the pictures independent of the clock. Tests
    // that sample this day's pixels for something else move today to 1 March.
    renderer_->SetToday(CCalendarDateTime::Make(2013, 3, 20, 0, 0, 0));
    calendar_->SetRenderer(renderer_);
    window_->SetContent(this);
  }
  void TearDown() override {
    // The content is taken away first, so that no paint or size event reaches the fixture while it
    // is being dismantled. A wxFrame goes through Destroy and not delete, as events for it may
    // still be pending.
    window_->SetContent(nullptr);
    calendar_->SetRenderer(nullptr);
    frame_->Destroy();
  }

  void OnPaint(CCalendarGraphics& graphics) override {
    renderer_->Paint(graphics);
    // Counted after the painting is done, so that a higher count tells ShowAndCapture that a whole
    // picture has been painted.
    ++paints_;
  }
  void OnSize() override { calendar_->OnSize(); }

  // Shows the range and waits until the window shows the painting.
  wxImage ShowAndCapture(const std::string& name) {
    frame_->Show();
    calendar_->OnSize();
    window_->Refresh();
    // Refresh only marks the window for repainting. The count is therefore taken before the events
    // run, and the wait ends at a paint that already includes the test's range, items and colours.
    const int before = paints_;
    EXPECT_TRUE(WaitUntil([&] { return paints_ > before; }));
    wxImage image;
    // A capture can fail or still have another size just after the window is shown, so it is
    // repeated until its width is that of the client area. The last capture is the one returned.
    EXPECT_TRUE(WaitUntil([&] {
      image = kelo::ui::CaptureWindow(window_);
      return image.IsOk() && image.GetWidth() == window_->GetClientSize().GetWidth();
    }));
    // The picture on disk shows the whole frame, while the returned image holds the calendar
    // window alone, so its pixel coordinates are the calendar's own.
    EXPECT_TRUE(Screenshot(frame_, name));
    return image;
  }

  // Null when the day is not in the shown range, which is why callers assert the result before
  // they read from it.
  CManagedObjectPtr<CCalendarRectangle> DayBounds(int year, int month, int day) {
    const auto found = calendar_->FindDay(CCalendarDateTime::Make(year, month, day, 0, 0, 0).Get());
    return found ? found->GetBounds() : nullptr;
  }

  CFixedSystem system_;
  wxFrame* frame_ = nullptr;
  CCalendarWindowWx* window_ = nullptr;
  CManagedObjectPtr<CCalendar> calendar_;
  // Declared after calendar_ and so destroyed before it: the renderer keeps a plain pointer to its
  // calendar and must not outlive it.
  CManagedObjectPtr<CCalendarRendererSystem> renderer_;
  int paints_ = 0;
};

Argb PixelAt(const wxImage& image, int x, int y) {
  // A point outside the image gives 0, whose alpha no opaque colour has, so an exact comparison
  // fails there. Near ignores alpha and would take the same 0 for black.
  if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return 0;
  // Red goes to bits 16 to 23, green to 8 to 15 and blue to 0 to 7: the bytes A5, BF and E1 become
  // 0xFFA5BFE1, the colour of an April day.
  return CCalendarColor::kOpaqueBlack | (static_cast<Argb>(image.GetRed(x, y)) << 16) |
         (static_cast<Argb>(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y);
}

TEST_F(CalendarPainting, TheMonthGridColoursDaysByMonthSelectionAndToday) {
  renderer_->SetColorTable(MakeManaged<CCalendarColorTableProfessional>());
  // Sunday 3 March to Saturday 6 April is 35 days, five full week rows, and so contains days of
  // two months.
  calendar_->SetRange(CCalendarDateTime::Make(2013, 3, 3, 0, 0, 0).Get(),
                      CCalendarDateTime::Make(2013, 4, 6, 0, 0, 0).Get());
  const auto selected = calendar_->FindDay(CCalendarDateTime::Make(2013, 3, 13, 0, 0, 0).Get());
  ASSERT_TRUE(selected);
  calendar_->SetSelection(selected, selected);
  const wxImage image = ShowAndCapture("calendar_month_grid");
  ASSERT_TRUE(image.IsOk());
  // 31 March and 1 April stand side by side in the last row, so the colour has to follow the day's
  // month and not its week. 13 March is the selected day, whose colour replaces that of its month.
  const struct {
    int month, day;
    Argb colour;
  } cells[] = {{3, 4, kMarchDay}, {3, 31, kMarchDay}, {4, 1, kAprilDay}, {4, 6, kAprilDay}, {3, 13, kSelectedDay}};
  for (const auto& c : cells) {
    const auto bounds = DayBounds(2013, c.month, c.day);
    ASSERT_TRUE(bounds) << c.month << "/" << c.day;
    const int x = bounds->GetX() + bounds->GetWidth() / 2;
    // Three quarters of the way down lies below the header strip and its caption, and the middle
    // column keeps off the borders, so the pixel shows the day's plain fill.
    const int y = bounds->GetY() + bounds->GetHeight() * 3 / 4;
    EXPECT_EQ(PixelAt(image, x, y), c.colour) << c.month << "/" << c.day << " at " << x << "," << y;
  }
  // Today's border is two pixels wide on its left, right and bottom edges.
  const auto today = DayBounds(2013, 3, 20);
  ASSERT_TRUE(today);
  const int middle = today->GetY() + today->GetHeight() * 3 / 4;
  // The frame straddles each side edge: one column lies just before the edge coordinate and one on
  // it.
  for (int x : {today->GetLeft() - 1, today->GetLeft(), today->GetRight() - 1, today->GetRight()}) {
    EXPECT_EQ(PixelAt(image, x, middle), kTodayEdge) << "column " << x;
  }
  // Inside the frame today keeps the fill of its month; only the border sets it apart.
  EXPECT_EQ(PixelAt(image, today->GetLeft() + 2, middle), kMarchDay);
  EXPECT_EQ(PixelAt(image, today->GetX() + today->GetWidth() / 2, today->GetBottom()), kTodayEdge);
}

// No colour table is set here, so each colour the renderer asks for has to come out as opaque
// black. The points cover a day of either month and, at 2,2, the background in the window's
// corner.
TEST_F(CalendarPainting, WithoutAColourTableEverythingIsBlack) {
  calendar_->SetRange(CCalendarDateTime::Make(2013, 3, 3, 0, 0, 0).Get(),
                      CCalendarDateTime::Make(2013, 4, 6, 0, 0, 0).Get());
  const wxImage image = ShowAndCapture("calendar_no_colour_table");
  ASSERT_TRUE(image.IsOk());
  for (const auto& at : {DayBounds(2013, 3, 4), DayBounds(2013, 4, 1)}) {
    ASSERT_TRUE(at);
    EXPECT_EQ(PixelAt(image, at->GetX() + at->GetWidth() / 2, at->GetY() + at->GetHeight() / 2),
              CCalendarColor::kOpaqueBlack);
  }
  EXPECT_EQ(PixelAt(image, 2, 2), CCalendarColor::kOpaqueBlack);
}

TEST_F(CalendarPainting, DayColumnsShowWorkTimeAndTodaysFrame) {
  renderer_->SetColorTable(MakeManaged<CCalendarColorTableProfessional>());
  // A range of a single day is shown as a day column with a time scale instead of the month grid.
  calendar_->SetRange(CCalendarDateTime::Make(2013, 3, 20, 0, 0, 0).Get(),
                      CCalendarDateTime::Make(2013, 3, 20, 0, 0, 0).Get());
  const wxImage image = ShowAndCapture("calendar_one_day");
  ASSERT_TRUE(image.IsOk());
  const auto day = calendar_->FindDay(CCalendarDateTime::Make(2013, 3, 20, 0, 0, 0).Get());
  ASSERT_TRUE(day && day->GetTimeScaleUnits());
  int checked = 0;
  for (const auto& unit : *day->GetTimeScaleUnits()) {
    // Units scrolled out of view, without bounds or cut off by the lower edge of the window have
    // no readable middle pixel, so they are left out.
    if (!unit->IsVisible() || !unit->GetBounds() || unit->GetBounds()->GetBottom() >= image.GetHeight()) continue;
    const auto& b = *unit->GetBounds();
    const Argb expected = unit->IsWorkTime() ? 0xFFFFFFFF : 0xFFE6EDF7;
    EXPECT_EQ(PixelAt(image, b.GetX() + b.GetWidth() / 2, b.GetY() + b.GetHeight() / 2), expected)
        << unit->GetHour() << ":" << unit->GetMinute();
    // The first unit's top line lies under the day top's outline.
    if (checked > 0) {
      // A unit's top row carries its line: the darker hour line where the minute is 0, as at 9:00,
      // and the paler one at the steps between the hours.
      EXPECT_EQ(PixelAt(image, b.GetX() + b.GetWidth() / 2, b.GetY()),
                unit->GetMinute() == 0 ? 0xFFA5BFE1 : 0xFFD5E1F1);
    }
    ++checked;
  }
  // Without this the test would pass even if the loop had skipped every unit.
  EXPECT_GT(checked, 4);
  const auto& bounds = *day->GetBounds();
  EXPECT_EQ(PixelAt(image, bounds.GetLeft(), bounds.GetY() + bounds.GetHeight() / 2), kTodayEdge);
}

// A shift of 16 picks red, 8 green and 0 blue.
int Channel(Argb colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// The body's blend from white at the top to the body colour at the bottom,
// at row y, laid with `alpha` over `under`.
Argb ExpectedBody(const CCalendarRectangle& piece, int y, int alpha, Argb under) {
  constexpr Argb kBody = 0xFFC0D3EA;
  // The half takes the colour at the pixel's centre. In a piece 40 high with its top at 100, row
  // 120 has a share of 20.5 / 40 = 0.5125.
  const double share = (y + 0.5 - piece.GetTop()) / piece.GetHeight();
  Argb result = CCalendarColor::kOpaqueBlack;
  for (int shift : {16, 8, 0}) {
    // Red falls from 255 to 192 over the height, so at a share of 0.5125 it is about 222.7.
    const double blend = 255 + (Channel(kBody, shift) - 255) * share;
    // Ordinary alpha blending: 222.7 at alpha 200 over a white 255 gives about 229.7, which the
    // next line rounds to 230. At alpha 255 the colour beneath has no effect.
    const double shown = (blend * alpha + Channel(under, shift) * (255 - alpha)) / 255;
    result |= static_cast<Argb>(shown + 0.5) << shift;
  }
  return result;
}

// Compares red, green and blue one by one and accepts a difference equal to the tolerance. Alpha
// takes no part.
bool Near(Argb actual, Argb expected, int tolerance) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) return false;
  }
  return true;
}

TEST_F(CalendarPainting, ATimedItemInDayColumnsCastsAShadowAndBlendsDownward) {
  // Both the fixture and the calendar must get the new renderer: OnPaint paints with renderer_,
  // while the calendar works with the one handed to SetRenderer.
  renderer_ = MakeManaged<CCalendarRendererProfessional>(calendar_.Get());
  renderer_->SetToday(CCalendarDateTime::Make(2013, 3, 1, 0, 0, 0));
  renderer_->SetColorTable(MakeManaged<CCalendarColorTableProfessional>());
  calendar_->SetRenderer(renderer_);
  calendar_->SetRange(CCalendarDateTime::Make(2013, 3, 20, 0, 0, 0).Get(),
                      CCalendarDateTime::Make(2013, 3, 20, 0, 0, 0).Get());
  auto item = MakeManaged<CCalendarItem>(calendar_.Get(), CCalendarDateTime::Make(2013, 3, 20, 3, 0, 0),
                                         CCalendarDateTime::Make(2013, 3, 20, 5, 0, 0), "Run");
  calendar_->GetItems()->Add(item);
  // The item was added after the range was set, so the layout is worked out anew to give it its
  // bounds.
  renderer_->Layout(true);
  const wxImage image = ShowAndCapture("calendar_day_item");
  ASSERT_TRUE(image.IsOk() && item->GetBounds());
  const CCalendarRectangle& piece = *item->GetBounds();
  ASSERT_LT(piece.GetBottom() + 4, image.GetHeight());
  // Black at alpha 50 over a unit outside work time, right of the body and
  // below it.
  constexpr Argb kUnit = 0xFFE6EDF7;
  Argb shadow = CCalendarColor::kOpaqueBlack;
  // Black adds nothing, so each channel keeps 205 / 255 of its value, and the 127 rounds to the
  // nearest. Red 230 becomes (230 * 205 + 127) / 255 = 185, green 237 becomes 191 and blue 247
  // becomes 199.
  for (int shift : {16, 8, 0}) shadow |= static_cast<Argb>((Channel(kUnit, shift) * 205 + 127) / 255) << shift;
  const int middle = piece.GetY() + piece.GetHeight() / 2;
  // Both points lie below the body yet within the 4 pixels by which the shadow is moved down, so
  // nothing but the shadow covers the unit there.
  EXPECT_TRUE(Near(PixelAt(image, piece.GetX() + piece.GetWidth() / 2, piece.GetBottom() + 2), shadow, 2));
  EXPECT_TRUE(Near(PixelAt(image, piece.GetLeft() + 8, piece.GetBottom() + 3), shadow, 2));
  EXPECT_EQ(PixelAt(image, piece.GetLeft() + 2, piece.GetBottom() + 2), kUnit);  // moved 4 to the right
  EXPECT_EQ(PixelAt(image, piece.GetLeft() + 8, piece.GetBottom() + 6), kUnit);  // and 4 down
  for (int y : {piece.GetTop() + 4, middle, piece.GetBottom() - 3}) {
    // Near the right end the row is clear of the caption at the left and of the strip that marks
    // the times. Alpha 255 is expected, as the body is opaque in day columns.
    const int x = piece.GetRight() - 20;
    EXPECT_TRUE(Near(PixelAt(image, x, y), ExpectedBody(piece, y, 255, kUnit), 4)) << "row " << y;
  }
}

TEST_F(CalendarPainting, AMonthGridItemIsOnePiecePerWeekWithRoundEndsOnly) {
  renderer_ = MakeManaged<CCalendarRendererProfessional>(calendar_.Get());
  renderer_->SetToday(CCalendarDateTime::Make(2013, 3, 1, 0, 0, 0));
  renderer_->SetColorTable(MakeManaged<CCalendarColorTableProfessional>());
  calendar_->SetRenderer(renderer_);
  calendar_->SetRange(CCalendarDateTime::Make(2013, 3, 3, 0, 0, 0).Get(),
                      CCalendarDateTime::Make(2013, 4, 6, 0, 0, 0).Get());
  // Friday 8 March to Sunday 17 March: three week rows.
  auto item = MakeManaged<CCalendarItem>(calendar_.Get(), CCalendarDateTime::Make(2013, 3, 8, 0, 0, 0),
                                         CCalendarDateTime::Make(2013, 3, 18, 0, 0, 0), "Run");
  calendar_->GetItems()->Add(item);
  renderer_->Layout(true);
  const wxImage image = ShowAndCapture("calendar_month_item");
  ASSERT_TRUE(image.IsOk());
  const auto pieces = item->GetAllBounds();
  // The end, 18 March at midnight, is not itself a day of the item. Its ten days split at the
  // Sundays into 8 to 9, 10 to 16 and 17 March.
  ASSERT_EQ(pieces->GetCount(), 3);
  const struct {
    bool round_left, round_right;
  } ends[] = {{true, false}, {false, false}, {false, true}};
  for (int i = 0; i < 3; ++i) {
    const CCalendarRectangle& piece = *pieces->GetAt(i);
    SCOPED_TRACE(i);
    // A square corner runs the outline through its pixel; a round one
    // leaves at most the faint edge of the smoothed arc there. The top row
    // lies on the header strip's line, so the row below it.
    EXPECT_EQ(Near(PixelAt(image, piece.GetLeft(), piece.GetTop() + 1), kMarchDay, 48), ends[i].round_left);
    EXPECT_EQ(Near(PixelAt(image, piece.GetRight() - 1, piece.GetTop() + 1), kMarchDay, 48), ends[i].round_right);
    const int y = piece.GetBottom() - 3;
    // In the month grid the body is laid at alpha 200, so the white of the day shows through and
    // enters the expected colour.
    EXPECT_TRUE(Near(PixelAt(image, piece.GetLeft() + 8, y), ExpectedBody(piece, y, 200, kMarchDay), 4));
  }
  // No shadow in the month grid.
  const CCalendarRectangle& last = *pieces->GetAt(2);
  EXPECT_EQ(PixelAt(image, last.GetRight() + 2, last.GetY() + last.GetHeight() / 2), kMarchDay);
  EXPECT_EQ(PixelAt(image, last.GetX() + last.GetWidth() / 2, last.GetBottom() + 2), kMarchDay);
}

// Pixels of `area`, shrunk by 2 on every side to keep off its edges, that
// show `colour` within a text's smoothing.
int CountNear(const wxImage& image, const CCalendarRectangle& area, Argb colour) {
  int count = 0;
  // With an outline at row 0 and another at row 20 this visits rows 2 to 18, so the lines of a
  // strip are not counted as text.
  for (int y = area.GetTop() + 2; y < area.GetBottom() - 1; ++y) {
    for (int x = area.GetLeft() + 2; x < area.GetRight() - 1; ++x) count += Near(PixelAt(image, x, y), colour, 24);
  }
  return count;
}

// The two text colours differ by at most 8 in a channel, well within CountNear's tolerance of 24.
// Counting therefore shows only that text is present, and the exact comparisons on the outlines
// tell the colours apart.
constexpr Argb kCaptionText = 0xFF5D8CC9;
constexpr Argb kWeekdayText = 0xFF6593CF;

TEST_F(CalendarPainting, TheMonthGridWritesWeekdaysWeekCaptionsAndDates) {
  renderer_->SetColorTable(MakeManaged<CCalendarColorTableProfessional>());
  calendar_->SetRange(CCalendarDateTime::Make(2013, 3, 3, 0, 0, 0).Get(),
                      CCalendarDateTime::Make(2013, 4, 6, 0, 0, 0).Get());
  const wxImage image = ShowAndCapture("calendar_month_captions");
  ASSERT_TRUE(image.IsOk());
  const auto& headers = renderer_->GetWeekdayHeaderRectangles();
  ASSERT_TRUE(headers && headers->GetCount() == 7);
  for (const auto& header : *headers) {
    SCOPED_TRACE(header->GetX());
    // The right edge must have the exact colour of the outline, and the count then looks for the
    // name inside it.
    EXPECT_EQ(PixelAt(image, header->GetRight(), header->GetY() + header->GetHeight() / 2), kWeekdayText);
    EXPECT_GT(CountNear(image, *header, kWeekdayText), 10);
  }
  for (const auto& week : *calendar_->GetWeeks()) {
    const auto strip = week->GetHeaderBounds();
    ASSERT_TRUE(strip);
    SCOPED_TRACE(strip->GetY());
    EXPECT_EQ(PixelAt(image, strip->GetLeft(), strip->GetY() + strip->GetHeight() / 2), kCaptionText);
    // The text runs down the strip's middle and leaves its ends free.
    EXPECT_EQ(PixelAt(image, strip->GetX() + strip->GetWidth() / 2, strip->GetBottom() - 3), 0xFFDFE8F5);
    EXPECT_GT(CountNear(image, *strip, kCaptionText), 10);
  }
  // These are the first day of the range, an ordinary day and the last day of March, so that
  // captions of differing form are each looked for.
  for (const int day : {3, 4, 31}) {
    const auto header = calendar_->FindDay(CCalendarDateTime::Make(2013, 3, day, 0, 0, 0).Get())->GetHeaderBounds();
    ASSERT_TRUE(header);
    EXPECT_GT(CountNear(image, *header, kCaptionText), 10) << day;
  }
}

TEST_F(CalendarPainting, DayColumnsWriteTheDateAndTheWeekdayWhereItFits) {
  renderer_->SetColorTable(MakeManaged<CCalendarColorTableProfessional>());
  renderer_->SetToday(CCalendarDateTime::Make(2013, 3, 1, 0, 0, 0));
  const struct {
    const char* picture;
    int first, last;
    bool named;
  } cases[] = {{"calendar_one_day_captions", 20, 20, true},
               {"calendar_work_week", 18, 22, false},
               {"calendar_seven_days", 17, 23, false}};
  // The captions are measured with the window's own surface and font, because their width decides
  // where the header strip is divided below.
  const auto surface = window_->GetContainer().CreateMeasuringSurface();
  const auto font = window_->GetContainer().GetFont();
  ASSERT_TRUE(surface && font);
  // Dates are written in bold, which runs wider than the calendar's plain font, so the measuring
  // needs a bold copy.
  const CCalendarFont bold(font->GetFace(), font->GetSize(), true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    calendar_->SetRange(CCalendarDateTime::Make(2013, 3, c.first, 0, 0, 0).Get(),
                        CCalendarDateTime::Make(2013, 3, c.last, 0, 0, 0).Get());
    const wxImage image = ShowAndCapture(c.picture);
    ASSERT_TRUE(image.IsOk());
    for (const auto& day : *calendar_->GetDays()) {
      const auto header = day->GetHeaderBounds();
      ASSERT_TRUE(header);
      const int caption = surface->MeasureString(day->GetCaption(), bold, kTextLeft)->GetWidth();
      // The two areas overlap to make up for the 2 pixels CountNear leaves off at each side. For a
      // caption 81 wide, the date is counted in columns 2 to 83 of the strip and the rest from
      // column 85, so no column is counted twice.
      const CCalendarRectangle date(header->GetX(), header->GetY(), caption + 4, header->GetHeight());
      const auto rest = CCalendarRectangle::FromLTRB(header->GetLeft() + caption + 2, header->GetTop(),
                                                     header->GetRight(), header->GetBottom());
      EXPECT_GT(CountNear(image, date, kCaptionText), 10) << day->GetCaption();
      // Checked in both directions: the single day must have a name beside its date, and the
      // narrower columns of five and seven days must have none.
      EXPECT_EQ(CountNear(image, *rest, kCaptionText) > 10, c.named) << day->GetCaption();
    }
  }
}

// Painted onto a surface that keeps its texts: the hour labels are bold,
// and the item painted after them is not.
TEST(CalendarPaintingTexts, TheTimeScaleLeavesTheCalendarsFontAsItWas) {
  testing::CalendarFixture fixture;
  auto renderer = MakeManaged<CCalendarRendererSystem>(fixture.calendar.Get());
  renderer->SetColorTable(MakeManaged<CCalendarColorTableProfessional>());
  fixture.calendar->SetRenderer(renderer);
  fixture.Show(testing::At(2013, 3, 20), testing::At(2013, 3, 20));
  fixture.Add(testing::At(2013, 3, 20, 3), testing::At(2013, 3, 20, 5));
  renderer->Layout(true);
  CCalendarMeasuringSurface surface;
  renderer->Paint(surface);
  int bold_hours = 0;
  bool item_seen = false;
  // The texts come in the order they were drawn, so an hour label met after the item's caption
  // would mean that the scale was painted over the items.
  for (const auto& drawn : surface.GetDrawn()) {
    if (drawn.text == "cycle") {
      item_seen = true;
      EXPECT_FALSE(drawn.bold);
      EXPECT_EQ(drawn.colour, 0xFF5D8CC9u);
    } else if (drawn.text == "00" || drawn.text == "3") {
      EXPECT_FALSE(item_seen) << "the scale comes before the items";
      EXPECT_TRUE(drawn.bold) << drawn.text;
      ++bold_hours;
    }
  }
  EXPECT_TRUE(item_seen);
  // Together with item_seen this makes sure that the checks in the loop were reached at all.
  EXPECT_GE(bold_hours, 2);
}

TEST(CalendarPaintingTexts, TheOverflowGlyphTakesTheSystemsLightEdgeColour) {
  struct CLightEdge : testing::FixedContainer {
    // The colour is given without alpha, so the table has to make it opaque: 0x00123456 must come
    // back as 0xFF123456. Another index gives 0, so reading the wrong one would show as black.
    Argb GetSystemColor(int32_t index) const override { return index == kSystemColour3dLight ? 0x00123456 : 0; }
  } container;
  EXPECT_EQ(CCalendarColorTableProfessional(&container).GetColor(kColourOverflowFill), 0xFF123456u);
  EXPECT_EQ(CCalendarColorTableProfessional().GetColor(kColourOverflowFill), CCalendarColor::kOpaqueBlack);
}

// The texts a system renderer paints onto a surface that keeps them.
std::vector<CCalendarMeasuringSurface::DrawnText> PaintTexts(testing::CalendarFixture& fixture,
                                                             CManagedObjectPtr<CCalendarDateTime> today) {
  auto renderer = MakeManaged<CCalendarRendererSystem>(fixture.calendar.Get());
  renderer->SetColorTable(MakeManaged<CCalendarColorTableProfessional>());
  renderer->SetToday(std::move(today));
  // The calendar keeps the renderer after this function returns, while the surface ends here, so
  // its texts are returned as a copy.
  fixture.calendar->SetRenderer(renderer);
  renderer->Layout(true);
  CCalendarMeasuringSurface surface;
  renderer->Paint(surface);
  return surface.GetDrawn();
}

// The renderer's base format with both kinds of centring. Weekday names are drawn this way, and
// the tests recognise them by the exact value, since a date caption lacks the horizontal centring.
constexpr uint32_t kCentredBox = kTextLeft | kTextWordBreak | kTextNoClip | kTextCenter | kTextVerticalCenter;

TEST(CalendarPaintingTexts, TheMonthGridNamesItsColumnsFromTheFirstDayOfWeekWhateverToday) {
  const std::vector<std::string> week = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
  for (const int today : {17, 20, 23}) {  // a Sunday, a Wednesday, a Saturday
    SCOPED_TRACE(today);
    testing::CalendarFixture fixture;
    fixture.ShowFiveWeeks();
    std::vector<std::pair<int32_t, std::string>> headers;
    for (const auto& drawn : PaintTexts(fixture, testing::At(2013, 3, today))) {
      // Row 0 is the top of the calendar, where the names over the columns stand.
      if (drawn.y != 0 || drawn.format != kCentredBox) continue;
      EXPECT_EQ(drawn.colour, 0xFF6593CFu) << drawn.text;
      headers.emplace_back(drawn.x, drawn.text);
    }
    // Pairs sort by x first, which puts the names in order from left to right whatever the order
    // of drawing.
    std::sort(headers.begin(), headers.end());
    std::vector<std::string> names;
    for (const auto& header : headers) names.push_back(header.second);
    // The same list is expected for all three days. Names counted from today would start with
    // Wednesday or Saturday in two of the runs.
    EXPECT_EQ(names, week);
  }
}

TEST(CalendarPaintingTexts, WeekCaptionsRunDownwardAndShortenWhereTheStripIsTooShort) {
  testing::CalendarFixture fixture;
  // Strips of 100 pixels under each row's header: room for 12 characters.
  fixture.container.width = 720;
  fixture.container.height = 620;
  fixture.Show(testing::At(2013, 3, 3), testing::At(2013, 4, 6));
  std::vector<std::string> captions;
  for (const auto& drawn : PaintTexts(fixture, testing::At(2013, 3, 20))) {
    // The exact format singles out the week captions, the texts written downward.
    if (drawn.format != (kTextCenter | kTextVerticalCenter | kTextVertical | kTextRightToLeft)) continue;
    EXPECT_EQ(drawn.x, 0);
    EXPECT_EQ(drawn.width, 20);
    EXPECT_EQ(drawn.colour, 0xFF5D8CC9u);
    captions.push_back(drawn.text);
  }
  // The longest caption within one month, "10 - 16 Mar", has 11 characters and fits into 12. The
  // last week spans two months, and with both names, as in "31 Mar - 6 Apr", it would need 14, so
  // numbers stand for the months.
  EXPECT_EQ(captions, (std::vector<std::string>{"3 - 9 Mar", "10 - 16 Mar", "17 - 23 Mar", "24 - 30 Mar",
                                                "31/3 - 6/4"}));
}

TEST(CalendarPaintingTexts, MonthGridDaysShowTheMonthWhereTheRangeOrAMonthBegins) {
  testing::CalendarFixture fixture;
  fixture.ShowFiveWeeks();
  const auto drawn = PaintTexts(fixture, testing::At(2013, 3, 20));
  const struct {
    int month, day;
    const char* caption;
  } cases[] = {{3, 3, "03 Mar"}, {3, 4, "4/3/2013"}, {3, 31, "31/3/2013"}, {4, 1, "01 Apr"}, {4, 6, "6/4/2013"}};
  for (const auto& c : cases) {
    const auto day = fixture.calendar->FindDay(testing::At(2013, c.month, c.day).Get());
    ASSERT_TRUE(day && day->GetBounds());
    // A caption is found by its place: its box starts at the top left corner of the day.
    const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const auto& text) {
      return text.x == day->GetBounds()->GetX() && text.y == day->GetBounds()->GetY();
    });
    ASSERT_NE(found, drawn.end()) << c.caption;
    EXPECT_EQ(found->text, c.caption);
    EXPECT_TRUE(found->bold) << c.caption;
    EXPECT_EQ(found->format, kTextLeft | kTextWordBreak | kTextNoClip | kTextVerticalCenter) << c.caption;
    EXPECT_EQ(found->colour, 0xFF5D8CC9u) << c.caption;
  }
}

TEST(CalendarPaintingTexts, ADayColumnNamesItsWeekdayOnlyClearOfTheCaption) {
  // The bold caption "20/3/2013" measures 81, "Wednesday" 72: the name
  // needs a strip wider than 72 + 2 * 81, a window 80 wider than that.
  const struct {
    int32_t window_width;
    int last_day;
    // The strip is 80 narrower than the window: 314 leaves 234, exactly 72 + 2 * 81 and so not
    // wider, while 315 leaves 235 and the name appears. At 800 the remaining 720 is shared by
    // seven columns of about 102, too narrow for any name.
    int names;
  } cases[] = {{314, 20, 0}, {315, 20, 1}, {800, 26, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window_width);
    testing::CalendarFixture fixture;
    fixture.container.width = c.window_width;
    fixture.Show(testing::At(2013, 3, 20), testing::At(2013, 3, c.last_day));
    int names = 0;
    for (const auto& drawn : PaintTexts(fixture, testing::At(2013, 3, 1))) {
      // The date stands in the same row but is not centred across the strip, so the format alone
      // keeps it out of the count.
      if (drawn.format != kCentredBox || drawn.y != 0) continue;
      EXPECT_EQ(drawn.text, "Wednesday");
      EXPECT_FALSE(drawn.bold);
      ++names;
    }
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace
}  // namespace kelo::calendar
