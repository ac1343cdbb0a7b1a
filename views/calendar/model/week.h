// CCalendarWeek: one row of the month grid, from its first day on. The
// calendar that makes it outlives it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/corelib/system/managed_object.h"
#include "views/calendar/model/collections.h"
#include "views/calendar/model/date_time.h"
#include "views/calendar/model/geometry.h"

namespace kelo::calendar {

class CCalendar;

class CCalendarWeek : public kelo::corelib::CManagedObject {
 public:
  CCalendarWeek(CCalendar* calendar, kelo::corelib::CManagedObjectPtr<CCalendarDateTime> first_date)
      : calendar_(calendar), first_date_(std::move(first_date)) {}

  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetDate() const { return first_date_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarRectangle>& GetBounds() const { return bounds_; }
  void SetBounds(kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds) { bounds_ = std::move(bounds); }
  // The vertical caption strip at the left of the row, below its header.
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> GetHeaderBounds() const;
  // "3 - 9 Mar", "28 Feb - 6 Mar" (in a day-month locale).
  std::string GetCaption() const;
  // "3 - 9.3", "28.2 - 6.3" (with a full stop as date separator).
  std::string GetShortCaption() const;

 private:
  std::string Caption(uint32_t last_day_format) const;

  CCalendar* calendar_;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> first_date_;
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds_ = kelo::corelib::MakeManaged<CCalendarRectangle>();
};

using CCalendarCollectionWeeks = CCalendarVector<CCalendarWeek>;

}  // namespace kelo::calendar
