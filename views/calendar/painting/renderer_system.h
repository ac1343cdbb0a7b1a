// CCalendarRendererSystem: paints the laid-out calendar in flat colours of
// its colour table: the background, in the month grid the weekday names
// over the columns and the week captions at the left of the rows, every
// day with its header strip and caption, time-scale units, day top and
// border, then the items: shadows, bodies blended from top to bottom,
// captions and outlines, one shape per piece.
// CCalendarRendererProfessional rounds the items' ends and puts glass on
// the header strips. CCalendarColorTableProfessional holds the blue scheme
// the calendar ships with.
#pragma once

#include <string>

#include "views/calendar/model/calendar.h"
#include "views/calendar/model/color_table.h"
#include "views/calendar/model/date_time.h"
#include "views/calendar/model/day.h"
#include "views/calendar/model/graphics.h"
#include "views/calendar/model/item.h"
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
  kColourWeekCaptionFill = 20,
  kColourWeekCaptionOutline = 21,
  kColourWeekCaptionText = 22,
  kColourWeekdayHeaderText = 23,
  kColourTodayBorder = 24,
  kColourTodayHeader = 25,
  kColourUnitOutsideWork = 29,
  kColourUnitInWork = 30,
  kColourUnitSelected = 31,
  kColourUnitLine = 32,
  kColourUnitHourLine = 33,
  kColourText = 12,
  kColourItemBody = 13,
  kColourItemShadow = 16,
  kColourItemSelectedBorder = 17,
  kColourItemSelectedBody = 18,
  kColourTimeScaleTick = 26,
  kColourHourLabel = 27,
  kColourMinuteLabel = 28,
  kColourOverflowOutline = 34,
  kColourOverflowFill = 35,
};

// The desktop's light edge colour, by the platform's colour index.
constexpr int32_t kSystemColour3dLight = 22;

class CCalendarColorTableProfessional : public CCalendarColorTable {
 public:
  // The overflow glyph takes the desktop's light edge colour; opaque black
  // without a container.
  explicit CCalendarColorTableProfessional(const CCalendarContainer* container = nullptr);
};

class CCalendarRendererSystem : public CCalendarRenderer {
 public:
  // The calendar holds the renderer and outlives it.
  explicit CCalendarRendererSystem(CCalendar* calendar);

  void Paint(CCalendarGraphics& graphics);
  // The day drawn as today; the present day unless a test fixes one.
  void SetToday(kelo::corelib::CManagedObjectPtr<CCalendarDateTime> today) { today_ = std::move(today); }

 protected:
  // One text of the calendar: every box also wraps at words, starts at
  // the left and may run past its bounds, unless its format says otherwise.
  struct TextBox {
    const CCalendarRectangle& bounds;
    const std::string& text;
    const CCalendarFont& font;
    Argb colour;
    uint32_t format;
  };
  static constexpr uint32_t kBoxFormat = kTextLeft | kTextWordBreak | kTextNoClip;

  virtual void DrawBackground(CCalendarGraphics& graphics);
  virtual void DrawWeekdayHeader(CCalendarGraphics& graphics, const TextBox& box);
  // Written downward, centred in the strip.
  virtual void DrawWeekCaption(CCalendarGraphics& graphics, const TextBox& box);
  virtual void DrawDayCaption(CCalendarGraphics& graphics, const TextBox& box);
  virtual void DrawDay(CCalendarGraphics& graphics, const CCalendarDay& day);
  virtual void DrawDayHeaderBackground(CCalendarGraphics& graphics, const CCalendarDay& day);
  virtual void DrawTimeUnit(CCalendarGraphics& graphics, const CCalendarTimeScaleUnit& unit);
  virtual void DrawDayTop(CCalendarGraphics& graphics, const CCalendarDay& day);
  virtual void DrawDayBorder(CCalendarGraphics& graphics, const CCalendarDay& day);
  // Ticks at every unit of the scale and each hour's number in a larger
  // bold face; the calendar's own font stays as it is.
  virtual void DrawTimeScale(CCalendarGraphics& graphics);
  virtual void DrawDayOverflow(CCalendarGraphics& graphics, const CCalendarDay& day);

  // One piece of an item, with whether the item starts or ends on it.
  struct ItemPiece {
    const CCalendarItem& item;
    const CCalendarRectangle& bounds;
    bool shows_start;
    bool shows_end;
  };
  virtual void DrawItemShadow(CCalendarGraphics& graphics, const ItemPiece& piece);
  virtual void DrawItemBackground(CCalendarGraphics& graphics, const ItemPiece& piece);
  virtual void DrawItemCaption(CCalendarGraphics& graphics, const ItemPiece& piece);
  virtual void DrawItemBorder(CCalendarGraphics& graphics, const ItemPiece& piece);

  // The item's outline over `bounds`: a rounded box, corners only where
  // the item starts and ends, or in day columns a bar whose left strip
  // marks the exact times.
  kelo::corelib::CManagedObjectPtr<CCalendarPath> BuildItemPath(CCalendarGraphics& graphics, const ItemPiece& piece,
                                                 const CCalendarRectangle& bounds) const;
  void FillItemShape(CCalendarGraphics& graphics, const ItemPiece& piece, const CCalendarRectangle& bounds,
                     Argb top, Argb bottom) const;

  bool IsToday(const CCalendarDay& day) const;
  bool InMonthGrid() const { return calendar_->GetMode() == CCalendar::kMonthGrid; }
  CCalendar& GetCalendar() const { return *calendar_; }

  int32_t corner_radius_ = 0;
  int32_t selection_border_width_ = 1;

 private:
  void DrawWeekdayHeaders(CCalendarGraphics& graphics);
  void DrawWeekCaptions(CCalendarGraphics& graphics);
  // The date in bold at the left of the header strip and, in day columns,
  // the weekday's name in its middle where both fit.
  void DrawDayCaptions(CCalendarGraphics& graphics, const CCalendarDay& day);
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> Today() const;
  void DrawItems(CCalendarGraphics& graphics);
  std::vector<ItemPiece> PiecesOf(const CCalendarItem& item, const CCalendarCollectionRectangles& all) const;

  CCalendar* calendar_;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> today_;
};

class CCalendarRendererProfessional : public CCalendarRendererSystem {
 public:
  explicit CCalendarRendererProfessional(CCalendar* calendar);

 protected:
  void DrawDayHeaderBackground(CCalendarGraphics& graphics, const CCalendarDay& day) override;
  void DrawItemBorder(CCalendarGraphics& graphics, const ItemPiece& piece) override;
};

}  // namespace kelo::calendar
