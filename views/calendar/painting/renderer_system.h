// CCalendarRendererSystem: paints the laid-out calendar in flat colours of
// its colour table: the background, then every day with its header strip,
// time-scale units, day top and border. CCalendarColorTableProfessional
// holds the blue scheme the calendar ships with.
#pragma once

#include "views/calendar/model/calendar.h"
#include "views/calendar/model/color_table.h"
#include "views/calendar/model/date_time.h"
#include "views/calendar/model/day.h"
#include "views/calendar/model/graphics.h"
#include "views/calendar/model/renderer.h"

namespace kelo::calendar {

// Numbers of the colours the renderers read.
enum CalendarColour : int32_t {
  kColourBackground = 0,
  kColourDayEvenMonth = 1,
  kColourDayOddMonth = 2,
  kColourDaySelected = 3,
  kColourDayBorder = 4,
  kColourDayHeader = 5,
  kColourDayTopOutline = 8,
  kColourDayTopSelectedOutline = 9,
  kColourDayTop = 10,
  kColourDayTopSelected = 11,
  kColourTodayBorder = 24,
  kColourTodayHeader = 25,
  kColourUnitOutsideWork = 29,
  kColourUnitInWork = 30,
  kColourUnitSelected = 31,
  kColourUnitLine = 32,
  kColourUnitHourLine = 33,
};

class CCalendarColorTableProfessional : public CCalendarColorTable {
 public:
  CCalendarColorTableProfessional();
};

class CCalendarRendererSystem : public CCalendarRenderer {
 public:
  // The calendar holds the renderer and outlives it.
  explicit CCalendarRendererSystem(CCalendar* calendar);

  void Paint(CCalendarGraphics& graphics);
  // The day drawn as today; the present day unless a test fixes one.
  void SetToday(CManagedObjectPtr<CCalendarDateTime> today) { today_ = std::move(today); }

 protected:
  virtual void DrawBackground(CCalendarGraphics& graphics);
  virtual void DrawDay(CCalendarGraphics& graphics, const CCalendarDay& day);
  virtual void DrawDayHeaderBackground(CCalendarGraphics& graphics, const CCalendarDay& day);
  virtual void DrawTimeUnit(CCalendarGraphics& graphics, const CCalendarTimeScaleUnit& unit);
  virtual void DrawDayTop(CCalendarGraphics& graphics, const CCalendarDay& day);
  virtual void DrawDayBorder(CCalendarGraphics& graphics, const CCalendarDay& day);

  bool IsToday(const CCalendarDay& day) const;
  bool InMonthGrid() const { return calendar_->GetMode() == CCalendar::kMonthGrid; }

 private:
  CCalendar* calendar_;
  CManagedObjectPtr<CCalendarDateTime> today_;
};

}  // namespace kelo::calendar
