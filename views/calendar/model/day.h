// The elements of a shown range: CCalendarDay (one per day, with its day
// top and its column of time-scale units), CCalendarDayTop (the all-day
// strip of a day column), CCalendarTimeScaleUnit (one step of the time
// scale), and the lists of these elements.
//
// The calendar owns its days and outlives them; a day owns its day top and
// units, which point back to it without a count. Items pass through units
// and day tops without being counted there: an item leaves them when it is
// detached or destroyed.
#pragma once

#include <cstdint>
#include <string>

#include "views/calendar/model/collections.h"
#include "views/calendar/model/date_time.h"
#include "views/calendar/model/date_time_span.h"
#include "views/calendar/model/element.h"
#include "views/calendar/model/geometry.h"

namespace kelo::calendar {

class CCalendarItem;
class CCalendarCollectionItems;
class CCalendarDay;

class CCalendarCollectionRectangles : public CCalendarVector<CCalendarRectangle> {
 public:
  CCalendarCollectionRectangles() = default;
  // The same rectangles, each counted again.
  explicit CCalendarCollectionRectangles(const CCalendarCollectionRectangles& other);

  void SortByTop();
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> HitTest(const CCalendarPoint& point) const;
};

class CCalendarDayTop : public CCalendarElementSelectable {
 public:
  explicit CCalendarDayTop(CCalendarDay* owner_day);

  // The owner day's date at 00:00:00; none without an owner day.
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> GetDate() const override;
  ElementType GetElementType() const override { return ElementType::kDayTop; }
  CCalendarDay* GetOwnerDay() const { return owner_day_; }
  CCalendarAssortment<CCalendarItem>& GetItems() { return items_; }
  const CCalendarAssortment<CCalendarItem>& GetItems() const { return items_; }
  // Appends unless an item with the same key is there.
  void AddItem(CCalendarItem* item);
  void ForgetOwner() { owner_day_ = nullptr; }

 private:
  CCalendarDay* owner_day_;
  CCalendarAssortment<CCalendarItem> items_;
};

class CCalendarTimeScaleUnit : public CCalendarElementSelectable {
 public:
  CCalendarTimeScaleUnit(CCalendarDay* owner_day, int32_t index, int32_t hour, int32_t minute);

  // The unit's start on its day, computed once.
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> GetDate() const override;
  ElementType GetElementType() const override { return ElementType::kTimeScaleUnit; }
  CCalendarDay* GetOwnerDay() const { return owner_day_; }
  int32_t GetIndex() const { return index_; }
  int32_t GetHour() const { return hour_; }
  int32_t GetMinute() const { return minute_; }
  bool IsWorkTime() const { return work_time_; }
  void SetWorkTime(bool work_time) { work_time_ = work_time; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  const CCalendarAssortment<CCalendarItem>& GetItems() const { return items_; }

  // Whether the unit's start lies in a work range of its weekday (start
  // included, end not).
  bool ComputeWorkTime() const;
  // One step of the calendar's time scale; none without a calendar.
  kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan> GetScaleSpan() const;
  // Adds the item here and to the owner day, unless one with its key is here.
  void AddItem(CCalendarItem* item);
  void RemoveItem(const CCalendarItem* item);
  // Takes this very item off the unit and its day (an item going away).
  void DropItem(const CCalendarItem* item);
  void ForgetOwner() { owner_day_ = nullptr; }

 private:
  CCalendarDay* owner_day_;
  int32_t index_;
  int32_t hour_;
  int32_t minute_;
  bool work_time_ = false;
  bool visible_ = false;
  CCalendarAssortment<CCalendarItem> items_;
  mutable kelo::corelib::CManagedObjectPtr<CCalendarDateTime> start_;
};

class CCalendarCollectionDayTops : public CCalendarVector<CCalendarDayTop> {
 public:
  void SortByDate();
};

class CCalendarCollectionTimeScaleUnits : public CCalendarVector<CCalendarTimeScaleUnit> {
 public:
  void SortByDate();
  void UpdateWorkTime();
  // Some unit with the same date and time.
  bool Contains(const CCalendarElementSelectable* element) const;
  // The first visible unit whose bounds hold the point.
  kelo::corelib::CManagedObjectPtr<CCalendarTimeScaleUnit> HitTest(const CCalendarPoint& point) const;
};

class CCalendarDay : public CCalendarElementSelectable {
 public:
  CCalendarDay(CCalendar* calendar, kelo::corelib::CManagedObjectPtr<CCalendarDateTime> date, int32_t index);
  ~CCalendarDay() override;

  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> GetDate() const override { return date_; }
  ElementType GetElementType() const override { return ElementType::kDay; }
  int32_t GetIndex() const { return index_; }
  CCalendarCollectionItems& GetItems() const { return *items_; }
  int32_t GetItemCount() const;
  const kelo::corelib::CManagedObjectPtr<CCalendarDayTop>& GetDayTop() const { return day_top_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarCollectionTimeScaleUnits>& GetTimeScaleUnits() const {
    return units_;
  }
  bool HasOverflow() const { return overflow_; }
  void SetOverflow(bool overflow) { overflow_ = overflow; }

  void ClearItems();
  // Appends unless an item with the same key is there.
  void AddItem(CCalendarItem* item);
  // Takes this very item off the day.
  void DropItem(const CCalendarItem* item);
  // The strip along the top, as high as the renderer's header.
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> GetHeaderBounds() const;
  // The part below the day top.
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> GetBodyBounds() const;
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> GetOverflowGlyphBounds() const;
  std::string GetCaption() const;
  // One unit per step of the calendar's time scale; none for a time scale
  // that is not one of its steps.
  void BuildTimeScale();

 private:
  int32_t index_;
  bool overflow_ = false;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> date_;
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionItems> items_;
  kelo::corelib::CManagedObjectPtr<CCalendarDayTop> day_top_;
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionTimeScaleUnits> units_ =
      kelo::corelib::MakeManaged<CCalendarCollectionTimeScaleUnits>();
};

class CCalendarCollectionDays : public CCalendarVector<CCalendarDay> {
 public:
  void ClearItems();
  void UpdateWorkTime();
  kelo::corelib::CManagedObjectPtr<CCalendarDay> HitTest(const CCalendarPoint& point) const;
};

}  // namespace kelo::calendar
