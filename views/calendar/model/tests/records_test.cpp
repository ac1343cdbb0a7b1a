/*
 * Checks the records handed to drawing code: a box that carries text, format and font, and the
 * event arguments it draws from. A box takes its defaults from the calendar behind its source
 * record, so the tests vary that source: complete, missing, or replaced later with SetSource. The
 * measuring surface keeps a list of what was drawn, which lets a test read back the format and
 * colour that DrawText really used.
 */
#include <gtest/gtest.h>

#include "views/calendar/model/event_args.h"
#include "views/calendar/model/tests/calendar_fixture.h"

namespace kelo::calendar {

using kelo::corelib::MakeManaged;

namespace {

using testing::CalendarFixture;

TEST(CalendarBox, DefaultsJoinTheGivenFormat) {
  CalendarFixture fixture;
  auto table = MakeManaged<CCalendarColorTable>();
  table->SetColor(12, 0xFF203040);
  fixture.renderer->SetColorTable(table);
  auto surface = MakeManaged<CCalendarMeasuringSurface>();
  const CCalendarEventArgsRenderer paint(fixture.calendar.Get(), surface);
  const struct {
    // The defaults add up to 0x26 and are joined by a bitwise or, so given bits are kept: 0x11 |
    // 0x26 is 0x37.
    uint32_t given, format;
  } cases[] = {{0x08, 0x2E}, {0x11, 0x37}, {0x40, 0x66}, {0, 0x26}};
  for (const auto& c : cases) {
    CCalendarEventArgsRendererBox box(&paint, MakeManaged<CCalendarRectangle>(0, 0, 50, 20), "Mo", c.given);
    EXPECT_EQ(box.GetFormat(), c.format) << c.given;
    box.DrawText();
    EXPECT_EQ(surface->GetDrawn().back().format, c.format);
    // Taken from entry 12 of the colour table set above.
    EXPECT_EQ(surface->GetDrawn().back().colour, 0xFF203040u);
  }
}

TEST(CalendarBox, MeasuresOncePerTextAndWithItsOwnFont) {
  CalendarFixture fixture;
  const CCalendarEventArgsRenderer paint(fixture.calendar.Get(), MakeManaged<CCalendarMeasuringSurface>());
  CCalendarEventArgsRendererBox box(&paint, nullptr, "Monday");
  EXPECT_EQ(box.GetTextSize()->GetWidth(), 6 * CCalendarMeasuringSurface::kCharacterWidth);
  // The container counts the surfaces it makes, so an unchanged count shows that the second call
  // used the kept size.
  const int32_t surfaces = fixture.container.surfaces_made;
  box.GetTextSize();
  EXPECT_EQ(fixture.container.surfaces_made, surfaces);
  // A new text or font must discard the kept size, or the width of "Monday" would be returned
  // here.
  box.SetText("Mo");
  EXPECT_EQ(box.GetTextSize()->GetWidth(), 2 * CCalendarMeasuringSurface::kCharacterWidth);
  box.SetFont(MakeManaged<CCalendarFont>("Sans", 9, true));
  EXPECT_EQ(box.GetTextSize()->GetWidth(), 2 * CCalendarMeasuringSurface::kBoldCharacterWidth);
}

TEST(CalendarBox, ARecordFromAMissingSourceDrawsNothing) {
  // The cast selects the constructor that copies from another record.
  const CCalendarEventArgsRenderer copied(static_cast<const CCalendarEventArgsRenderer*>(nullptr));
  EXPECT_EQ(copied.GetCalendar(), nullptr);
  EXPECT_FALSE(copied.GetGraphics());
  CCalendarEventArgsRendererBox box(&copied, MakeManaged<CCalendarRectangle>(0, 0, 10, 10), "x", 0x08);
  EXPECT_EQ(box.GetFormat(), 0x08u);  // no calendar, no defaults
  EXPECT_FALSE(box.GetTextSize());
  box.DrawText();  // nothing to draw on and no font: a no-op

  CalendarFixture fixture;
  auto surface = MakeManaged<CCalendarMeasuringSurface>();
  const CCalendarEventArgsRenderer paint(fixture.calendar.Get(), surface);
  box.SetSource(&paint);
  box.DrawText();
  // One entry, from the call after SetSource; the earlier call had no surface. Without a colour
  // table the text falls back to black.
  ASSERT_EQ(surface->GetDrawn().size(), 1u);
  EXPECT_EQ(surface->GetDrawn()[0].format, 0x2Eu);
  EXPECT_EQ(surface->GetDrawn()[0].colour, CCalendarColor::kOpaqueBlack);
}

TEST(CalendarEventArgs, CopyTakesTheCalendarButNotTheTag) {
  CalendarFixture fixture;
  CCalendarEventArgs original(fixture.calendar.Get());
  original.SetTag(MakeManaged<CCalendarPoint>());
  const CCalendarEventArgs copy(&original);
  EXPECT_EQ(copy.GetCalendar(), fixture.calendar.Get());
  EXPECT_FALSE(copy.GetTag());
}

}  // namespace
}  // namespace kelo::calendar
