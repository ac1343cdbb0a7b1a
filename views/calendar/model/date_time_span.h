// CCalendarDateTimeSpan: a length of time in days (the time of day as the
// fraction) with a status; a null or invalid span stays so under additions.
#pragma once

#include <cstdint>

#include "platform/corelib/system/managed_object.h"
#include "platform/atl/coledatetimespan.h"

namespace kelo::calendar {

class CCalendarDateTimeSpan : public kelo::corelib::CManagedObject {
 public:
  CCalendarDateTimeSpan();  // 0 days, null
  CCalendarDateTimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds);
  explicit CCalendarDateTimeSpan(const COleDateTimeSpan& span) : span_(span) {}

  static kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan> Make(int32_t days, int32_t hours,
                                                       int32_t minutes, int32_t seconds) {
    return kelo::corelib::MakeManaged<CCalendarDateTimeSpan>(days, hours, minutes, seconds);
  }

  // Half a second is added before truncating, so that a span of 13
  // minutes held as 13/1440 day, whose product falls just short of 13,
  // still answers 13.
  int32_t GetTotalMinutes() const;
  // Truncated toward zero: -1.5 days answers -1.
  int32_t GetTotalDays() const;
  int32_t GetDays() const { return GetTotalDays(); }
  double GetValue() const { return span_.m_span; }
  bool IsValid() const { return span_.GetStatus() == COleDateTimeSpan::valid; }
  void AddDays(int32_t days);
  void AddMinutes(int32_t minutes);

  // 1 for a missing other, 0 for equal values, -1 when other is greater.
  int32_t Compare(const CCalendarDateTimeSpan* other) const;

 private:
  void Add(const COleDateTimeSpan& step);

  COleDateTimeSpan span_;
};

}  // namespace kelo::calendar
