// CCalendarRange: the work time of one weekday; time-scale units that start
// inside one are marked as work time.
#pragma once

#include <cstdint>

#include "platform/corelib/system/managed_object.h"
#include "views/calendar/model/collections.h"
#include "views/calendar/model/date_time_span.h"

namespace kelo::calendar {

// Work time of one weekday (0 Sunday), from start included to end excluded.
class CCalendarRange : public kelo::corelib::CManagedObject {
 public:
  CCalendarRange(int32_t day_of_week, kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan> start,
                 kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan> end)
      : day_of_week_(day_of_week), start_(std::move(start)), end_(std::move(end)) {}

  int32_t GetDayOfWeek() const { return day_of_week_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan>& GetStart() const { return start_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan>& GetEnd() const { return end_; }

 private:
  int32_t day_of_week_;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan> start_;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan> end_;
};

using CCalendarCollectionRanges = CCalendarVector<CCalendarRange>;

}  // namespace kelo::calendar
