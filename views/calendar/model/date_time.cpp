#include "views/calendar/model/date_time.h"

#include <algorithm>
#include <cmath>

#include "platform/text/code_page.h"
#include "views/calendar/model/date_format.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CCalendarDateTime::CCalendarDateTime() { value_.SetStatus(COleDateTime::null); }

CCalendarDateTime::CCalendarDateTime(int32_t year, int32_t month, int32_t day, int32_t hour,
                                     int32_t minute, int32_t second) {
  SetDateTime(year, month, day, hour, minute, second);
}

CManagedObjectPtr<CCalendarDateTime> CCalendarDateTime::Now() {
  return MakeManaged<CCalendarDateTime>(COleDateTime::GetCurrentTime().m_dt);
}

CManagedObjectPtr<CCalendarDateTime> CCalendarDateTime::Clone() const {
  auto copy = MakeManaged<CCalendarDateTime>();
  copy->value_ = value_;
  return copy;
}

CManagedObjectPtr<CCalendarDateTime> CCalendarDateTime::GetDate() const {
  auto copy = Clone();
  copy->SetTime(0, 0, 0);
  return copy;
}

// From the fields: the difference of the two values would carry their
// rounding, and work times compare spans exactly.
CManagedObjectPtr<CCalendarDateTimeSpan> CCalendarDateTime::GetTimeOfDay() const {
  if (!IsValid()) return MakeManaged<CCalendarDateTimeSpan>(value_ - GetDate()->value_);
  return CCalendarDateTimeSpan::Make(0, GetHour(), GetMinute(), GetSecond());
}

CManagedObjectPtr<CCalendarDateTimeSpan> CCalendarDateTime::Subtract(
    const CCalendarDateTime* other) const {
  if (other == nullptr) return nullptr;
  return MakeManaged<CCalendarDateTimeSpan>(value_ - other->value_);
}

void CCalendarDateTime::AddDays(int32_t days) {
  if (IsValid()) value_ += COleDateTimeSpan(days, 0, 0, 0);
}

void CCalendarDateTime::AddMonths(int32_t months) {
  if (!IsValid()) return;
  const int32_t months_since_zero = GetYear() * 12 + (GetMonth() - 1) + months;
  int32_t year = months_since_zero / 12;
  int32_t month = months_since_zero % 12;
  if (month < 0) {
    month += 12;
    year -= 1;
  }
  ++month;
  const int32_t day = std::min(GetDay(), DaysInMonth(year, month));
  SetDateTime(year, month, day, GetHour(), GetMinute(), GetSecond());
}

void CCalendarDateTime::AddSeconds(int32_t seconds) {
  if (IsValid()) value_ += COleDateTimeSpan(0, 0, 0, seconds);
}

bool CCalendarDateTime::SetDateTime(int32_t year, int32_t month, int32_t day, int32_t hour,
                                    int32_t minute, int32_t second) {
  return value_.SetDateTime(year, month, day, hour, minute, second) == 0;
}

void CCalendarDateTime::SetTime(int32_t hour, int32_t minute, int32_t second) {
  if (IsValid()) SetDateTime(GetYear(), GetMonth(), GetDay(), hour, minute, second);
}

void CCalendarDateTime::SetDay(int32_t day) {
  if (IsValid()) SetDateTime(GetYear(), GetMonth(), day, GetHour(), GetMinute(), GetSecond());
}

int32_t CCalendarDateTime::GetYear() const { return IsValid() ? value_.GetYear() : 0; }
int32_t CCalendarDateTime::GetMonth() const { return IsValid() ? value_.GetMonth() : 0; }
int32_t CCalendarDateTime::GetDay() const { return IsValid() ? value_.GetDay() : 0; }
int32_t CCalendarDateTime::GetHour() const { return IsValid() ? value_.GetHour() : 0; }
int32_t CCalendarDateTime::GetMinute() const { return IsValid() ? value_.GetMinute() : 0; }
int32_t CCalendarDateTime::GetSecond() const { return IsValid() ? value_.GetSecond() : 0; }

int32_t CCalendarDateTime::GetDayOfWeek() const {
  return IsValid() ? value_.GetDayOfWeek() - 1 : 0;
}

bool CCalendarDateTime::IsToday(const CCalendarDateTime& now) const { return IsSameDay(now); }

bool CCalendarDateTime::IsSameDay(const CCalendarDateTime& other) const {
  return IsValid() && other.IsValid() && GetDayNumber() == other.GetDayNumber();
}

// The whole part counts the days (toward zero before 1899) and the fraction
// the time forward from that day's midnight; a time that rounds to the
// next midnight is the next day.
int64_t CCalendarDateTime::GetDayNumber() const {
  if (!IsValid()) return 0;
  const double whole = std::trunc(value_.m_dt);
  const double seconds = std::round(std::fabs(value_.m_dt - whole) * 86400.0);
  return static_cast<int64_t>(whole) + (seconds >= 86400.0 ? 1 : 0);
}

int32_t CCalendarDateTime::GetDaysInMonth() const { return DaysInMonth(GetYear(), GetMonth()); }

int32_t CCalendarDateTime::DaysInMonth(int32_t year, int32_t month) {
  switch (month) {
    case 2: {
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      return leap ? 29 : 28;
    }
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return month >= 1 && month <= 12 ? 31 : 0;
  }
}

std::u16string CCalendarDateTime::FormatText(uint32_t flags,
                                             const oleaut::LocaleInfo& locale) const {
  if (!IsValid()) return {};
  return FormatDateTime(value_, flags, locale);
}

std::string CCalendarDateTime::Format(uint32_t flags, const oleaut::LocaleInfo& locale) const {
  return text::FromUtf16(FormatText(flags, locale));
}

void CCalendarDateTime::CopyFrom(const CCalendarDateTime* other) {
  if (other != nullptr && other != this) value_ = other->value_;
}

int32_t CCalendarDateTime::Compare(const CCalendarDateTime* other) const {
  if (other == nullptr) return 1;
  if (GetValue() == other->GetValue()) return 0;
  return GetValue() < other->GetValue() ? -1 : 1;
}

}  // namespace kelo::calendar
