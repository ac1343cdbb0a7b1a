// CCalendarItem: one entry shown over a span of time (here a reprocessing
// cycle), with its caption, colours, a description for its owner and what
// the renderer's layout computed for it: its rectangles and the day tops
// and time-scale units that show it. CCalendarCollectionItems: the
// calendar's items, or those placed on one day.
#pragma once

#include <cstdint>
#include <string>

#include "views/calendar/model/collections.h"
#include "views/calendar/model/color_table.h"
#include "views/calendar/model/date_time.h"
#include "views/calendar/model/day.h"
#include "views/calendar/model/element.h"

namespace kelo::calendar {

class CCalendarContainer;

class CCalendarItem : public CCalendarElementSelectable {
 public:
  enum class Color { kBackground = 0, kBackgroundTop = 1, kStatus = 2, kText = 3, kBorder = 4 };

  explicit CCalendarItem(CCalendar* owner);
  // Keeps the given date objects.
  CCalendarItem(CCalendar* owner, kelo::corelib::CManagedObjectPtr<CCalendarDateTime> begin,
                kelo::corelib::CManagedObjectPtr<CCalendarDateTime> end, std::string caption);
  ~CCalendarItem() override;

  // Items compare and key by their begin.
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> GetDate() const override { return begin_; }
  ElementType GetElementType() const override { return ElementType::kItem; }

  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetBegin() const { return begin_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetEnd() const { return end_; }
  // Both detach the item from the units and day tops it was laid out on.
  void SetBegin(kelo::corelib::CManagedObjectPtr<CCalendarDateTime> begin);
  void SetEnd(kelo::corelib::CManagedObjectPtr<CCalendarDateTime> end);
  const std::string& GetCaption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  const std::string& GetDescription() const { return description_; }
  void SetDescription(std::string description) { description_ = std::move(description); }
  CCalendarCollectionColors<Color>& GetColors() { return colours_; }
  const CCalendarCollectionColors<Color>& GetColors() const { return colours_; }
  kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan> GetDuration() const;

  void Detach();
  void AddTimeScaleUnit(kelo::corelib::CManagedObjectPtr<CCalendarTimeScaleUnit> unit);
  void AddDayTop(kelo::corelib::CManagedObjectPtr<CCalendarDayTop> day_top);
  const kelo::corelib::CManagedObjectPtr<CCalendarCollectionTimeScaleUnits>& GetTimeScaleUnits() const {
    return units_;
  }
  const kelo::corelib::CManagedObjectPtr<CCalendarCollectionDayTops>& GetDayTops() const { return day_tops_; }

  void ResetBounds();
  // The first rectangle becomes the bounds, further ones extra pieces.
  void AddBounds(kelo::corelib::CManagedObjectPtr<CCalendarRectangle> rectangle);
  // Bounds and extra pieces, by their top.
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionRectangles> GetAllBounds() const;
  const kelo::corelib::CManagedObjectPtr<CCalendarCollectionRectangles>& GetExtraBounds() const {
    return extra_bounds_;
  }
  // Narrows the first and the last piece by the inset where the item
  // starts and ends inside the range.
  void FinalizeBounds(int32_t inset);

  bool IsAllDay() const;
  bool IsVisible() const;
  bool StartsBeforeRange() const;
  bool EndsAfterRange() const;
  bool ShowsStartTime() const;
  bool ShowsEndTime() const;
  int32_t GetExactTop() const { return exact_top_; }
  void SetExactTop(int32_t y) { exact_top_ = y; }
  int32_t GetExactBottom() const { return exact_bottom_; }
  void SetExactBottom(int32_t y) { exact_bottom_ = y; }
  // The first and last shown day; none unless the item is visible.
  kelo::corelib::CManagedObjectPtr<CCalendarDay> GetFirstDay() const;
  kelo::corelib::CManagedObjectPtr<CCalendarDay> GetLastDay() const;
  std::string GetStartText() const;
  std::string GetEndText() const;
  // Whether the item's times of day meet from .. to (to excluded).
  bool Overlaps(const CCalendarDateTimeSpan& from, const CCalendarDateTimeSpan& to) const;

 private:
  void Init();
  void LeaveLayout();
  bool HasDays() const;
  bool ShowsTime(bool beyond_range, bool at_edge) const;
  std::string EdgeText(const CCalendarDateTime* date, bool beyond_range, bool shows_time,
                       int32_t edge_seconds) const;

  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> begin_ = kelo::corelib::MakeManaged<CCalendarDateTime>();
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> end_ = kelo::corelib::MakeManaged<CCalendarDateTime>();
  std::string caption_;
  mutable kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan> duration_;
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionTimeScaleUnits> units_;
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionDayTops> day_tops_;
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionRectangles> extra_bounds_ =
      kelo::corelib::MakeManaged<CCalendarCollectionRectangles>();
  int32_t exact_top_ = 0;
  int32_t exact_bottom_ = 0;
  CCalendarCollectionColors<Color> colours_;
  std::string description_;
};

class CCalendarCollectionItems : public CCalendarVector<CCalendarItem> {
 public:
  // The calendar's own collection names it; a day's has none.
  explicit CCalendarCollectionItems(CCalendar* calendar = nullptr) : calendar_(calendar) {}

  // Releases the items; the calendar's collection then lays out the (now
  // empty) items again and repaints the window.
  void Clear() override;
  kelo::corelib::CManagedObjectPtr<CCalendarItem> HitTest(const CCalendarPoint& point) const;
  void RemoveObject(const CCalendarItem* item);

 private:
  CCalendar* calendar_;
};

}  // namespace kelo::calendar
