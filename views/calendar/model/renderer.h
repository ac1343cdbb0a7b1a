// CCalendarRenderer: the calendar's geometry. Every measure follows from
// the height h of the calendar's font: headers and week captions h + 4,
// item lines h + 3 + 3, time-scale units h + 10, the empty all-day strip
// h + 2 * (h / 4). Layout gives days, day tops, units and weeks their
// bounds and places the items: lanes in the month grid and the all-day
// strip, side-by-side columns of overlapping items in the day columns.
// Measures are taken on first use and kept for the renderer's life.
//
// The calendar holds its renderer and outlives it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "views/calendar/model/collections.h"
#include "views/calendar/model/color_table.h"
#include "views/calendar/model/matrix.h"
#include "views/calendar/model/day.h"
#include "views/calendar/model/geometry.h"
#include "views/calendar/model/item.h"

namespace kelo::calendar {

class CCalendar;

class CCalendarRenderer : public kelo::corelib::CManagedObject {
 public:
  static constexpr int32_t kTimeScaleWidth = 60;
  static constexpr int32_t kRightMargin = 20;
  static constexpr int32_t kItemInset = 5;
  static constexpr int32_t kShadowOffset = 4;
  static constexpr int32_t kInvalidationMargin = 0;
  static constexpr int32_t kTextPadding = 3;

  explicit CCalendarRenderer(CCalendar* calendar) : calendar_(calendar) {}

  virtual void OnAttach() {}
  void SetColorTable(kelo::corelib::CManagedObjectPtr<CCalendarColorTable> table) { colour_table_ = std::move(table); }
  // Opaque black without a table or without the number.
  Argb GetColor(int32_t number) const;

  int32_t GetDayTopBaseHeight();
  int32_t GetDayTopHeight();
  void SetDayTopHeight(int32_t height) { day_top_height_ = height; }
  int32_t GetTimeScaleWidth() const { return kTimeScaleWidth; }
  int32_t GetHeaderHeight();
  int32_t GetWeekdayHeaderHeight() { return GetHeaderHeight(); }
  int32_t GetWeekCaptionWidth();
  int32_t GetTimeUnitHeight();
  int32_t GetItemHeight();
  int32_t GetItemInset() const { return kItemInset; }
  int32_t GetShadowOffset() const { return kShadowOffset; }
  int32_t GetInvalidationMargin() const { return kInvalidationMargin; }

  const kelo::corelib::CManagedObjectPtr<CCalendarRectangle>& GetTimeScaleRectangle() const { return time_scale_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarCollectionRectangles>& GetWeekdayHeaderRectangles() const {
    return weekday_headers_;
  }
  // Whole units in the body of the first day column; 0 in the month grid.
  int32_t GetVisibleUnitCount();
  int32_t TimeToY(const CCalendarDateTimeSpan& time_of_day);
  int32_t DateToY(const CCalendarDateTime& date);

  void Layout(bool relayout_items);
  void LayoutItems();

 private:
  // h; 0 (and tried again) while the font or a surface is missing.
  int32_t FontHeight();
  void LayoutDayColumns(const CCalendarRectangle& client);
  void LayoutMonthGrid(const CCalendarRectangle& client);
  struct GridItem {
    kelo::corelib::CManagedObjectPtr<CCalendarItem> item;
    int32_t first;  // day indexes; -1 when the item shows on no day
    int32_t last;
    int32_t lane;
  };

  void PlaceInMonthGrid();
  void PlaceWeekPieces(const std::vector<GridItem>& items);
  void PlaceInDayColumns();
  bool PlaceAllDayItems(const std::vector<kelo::corelib::CManagedObjectPtr<CCalendarItem>>& all_day);
  void PlaceTimedItems(CCalendarDay& day);
  void PlaceGroup(CCalendarDay& day, const std::vector<CCalendarItem*>& group);

  kelo::corelib::CManagedObjectPtr<CCalendarColorTable> colour_table_;
  CCalendar* calendar_;
  int32_t font_height_ = 0;
  int32_t day_top_height_ = 0;
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> time_scale_ = kelo::corelib::MakeManaged<CCalendarRectangle>();
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionRectangles> weekday_headers_;
};

}  // namespace kelo::calendar
