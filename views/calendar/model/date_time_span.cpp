#include "views/calendar/model/date_time_span.h"

namespace kelo::calendar {

CCalendarDateTimeSpan::CCalendarDateTimeSpan() { span_.SetStatus(COleDateTimeSpan::null); }

CCalendarDateTimeSpan::CCalendarDateTimeSpan(int32_t days, int32_t hours, int32_t minutes,
                                             int32_t seconds)
    : span_(days, hours, minutes, seconds) {}

int32_t CCalendarDateTimeSpan::GetTotalMinutes() const {
  return static_cast<int32_t>(span_.m_span * 24 * 60 + 0.5 / 86400);
}

int32_t CCalendarDateTimeSpan::GetTotalDays() const { return static_cast<int32_t>(span_.m_span); }

void CCalendarDateTimeSpan::AddDays(int32_t days) { Add(COleDateTimeSpan(days, 0, 0, 0)); }

void CCalendarDateTimeSpan::AddMinutes(int32_t minutes) { Add(COleDateTimeSpan(0, 0, minutes, 0)); }

void CCalendarDateTimeSpan::Add(const COleDateTimeSpan& step) {
  if (!IsValid()) return;
  span_ += step;
}

int32_t CCalendarDateTimeSpan::Compare(const CCalendarDateTimeSpan* other) const {
  if (other == nullptr) return 1;
  if (GetValue() == other->GetValue()) return 0;
  return GetValue() < other->GetValue() ? -1 : 1;
}

}  // namespace kelo::calendar
