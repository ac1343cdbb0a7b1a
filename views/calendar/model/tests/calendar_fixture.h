// A calendar over a window of fixed size whose font is 16 pixels high, with
// a renderer, for the tests of the model and its layout.
#pragma once

#include <string>
#include <vector>

#include "platform/oleaut/locale.h"
#include "views/calendar/model/calendar.h"
#include "views/calendar/model/measuring_surface.h"
#include "views/calendar/model/renderer.h"

namespace kelo::calendar::testing {

// Answers the calendar's questions about its window from plain fields. They are read anew on a
// call, so a size changed after construction counts as soon as the client rectangle is next asked
// for. The counters only grow; a test that wants the count of one step sets them back itself.
class FixedContainer : public CCalendarContainer {
 public:
  int32_t width = 800;
  int32_t height = 600;
  int32_t font_height = 16;
  bool focused = false;
  int32_t invalidations = 0;
  int32_t whole_window_invalidations = 0;

  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> GetClientRectangle() const override {
    return kelo::corelib::MakeManaged<CCalendarRectangle>(0, 0, width, height);
  }
  bool HasFocus() const override { return focused; }
  void SetFocus() override { focused = true; }
  void Invalidate(const CCalendarRectangle* area) override {
    ++invalidations;
    // A null area means the whole window, and such a call counts in both counters.
    if (area == nullptr) ++whole_window_invalidations;
  }
  Argb GetSystemColor(int32_t) const override { return CCalendarColor::kOpaqueBlack; }
  kelo::corelib::CManagedObjectPtr<CCalendarFont> GetFont() const override {
    return kelo::corelib::MakeManaged<CCalendarFont>("Sans", 9, false);
  }
  kelo::corelib::CManagedObjectPtr<CCalendarGraphics> CreateMeasuringSurface() const override {
    ++surfaces_made;
    return kelo::corelib::MakeManaged<CCalendarMeasuringSurface>(font_height);
  }

  // Mutable because CreateMeasuringSurface is const and still has to count its calls.
  mutable int32_t surfaces_made = 0;
};

inline kelo::corelib::CManagedObjectPtr<CCalendarDateTime> At(int year, int month, int day, int hour = 0,
                                               int minute = 0, int second = 0) {
  return CCalendarDateTime::Make(year, month, day, hour, minute, second);
}

// "2013-03-04 09": the date and the hour.
inline std::string Ymd(const CCalendarDateTime* date) {
  const oleaut::LocaleInfo& locale = *oleaut::FindLocale(0x0C0C);
  // Two calls are needed: asked for together, the date parts would win and the hour would be left
  // out.
  return date->Format(kYear | kMonth | kDay | kDateSeparator, locale) + " " +
         date->Format(kHours, locale);
}

struct CalendarFixture {
  explicit CalendarFixture(LCID lcid = 0x0809) : calendar(kelo::corelib::MakeManaged<CCalendar>(container, *oleaut::FindLocale(lcid))) {
    calendar->Initialize();
    renderer = kelo::corelib::MakeManaged<CCalendarRenderer>(calendar.Get());
    calendar->SetRenderer(renderer);
  }
  ~CalendarFixture() {
    // The renderer points back to the calendar without a count.
    calendar->SetRenderer(nullptr);
  }

  // Both ends are shown: 4 March as start and as end gives one day.
  void Show(const CCalendarDateTime* start, const CCalendarDateTime* end) {
    calendar->SetRange(start, end);
  }
  // 3 March to 6 April 2013 in 720 x 540: cells 97 x 103 from (20, 20),
  // stepping by 98 and 104.
  void ShowFiveWeeks() {
    // The size has to be set before Show, which places the days by it. Day i then lies in column i
    // % 7 and row i / 7, so day 8 starts at (20 + 98, 20 + 104) = (118, 124).
    container.width = 720;
    container.height = 540;
    Show(At(2013, 3, 3), At(2013, 4, 6));
  }
  // Tests that read the item's bounds call the renderer's LayoutItems after adding it.
  kelo::corelib::CManagedObjectPtr<CCalendarItem> Add(kelo::corelib::CManagedObjectPtr<CCalendarDateTime> begin,
                                       kelo::corelib::CManagedObjectPtr<CCalendarDateTime> end) {
    auto item = kelo::corelib::MakeManaged<CCalendarItem>(calendar.Get(), std::move(begin), std::move(end), "cycle");
    calendar->GetItems()->Add(item);
    return item;
  }

  // Declared before the calendar, so it exists when the calendar is built on it and is destroyed
  // after it.
  FixedContainer container;
  kelo::corelib::CManagedObjectPtr<CCalendar> calendar;
  kelo::corelib::CManagedObjectPtr<CCalendarRenderer> renderer;
};

}  // namespace kelo::calendar::testing
