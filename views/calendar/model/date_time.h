// CCalendarDateTime: a point in local time as an automation date with a
// status valid, invalid or null. Operations marked "valid only" do nothing
// on an invalid or null value; impossible fields leave the value invalid
// instead of failing. Texts are formatted after a locale of the fixed
// locale table, never after the process's locale.
#pragma once

#include <cstdint>
#include <string>

#include "platform/corelib/system/managed_object.h"
#include "platform/atl/coledatetime.h"
#include "platform/oleaut/locale.h"
#include "views/calendar/model/date_time_span.h"

namespace kelo::calendar {

class CCalendarDateTime : public kelo::corelib::CManagedObject {
 public:
  CCalendarDateTime();  // null, value 0
  explicit CCalendarDateTime(DATE value) : value_(value) {}
  CCalendarDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                    int32_t second);

  static kelo::corelib::CManagedObjectPtr<CCalendarDateTime> Make(int32_t year, int32_t month, int32_t day,
                                                   int32_t hour = 0, int32_t minute = 0,
                                                   int32_t second = 0) {
    return kelo::corelib::MakeManaged<CCalendarDateTime>(year, month, day, hour, minute, second);
  }
  static kelo::corelib::CManagedObjectPtr<CCalendarDateTime> Now();

  bool IsValid() const { return value_.GetStatus() == COleDateTime::valid; }
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> Clone() const;
  // The same day at 00:00:00.
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> GetDate() const;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan> GetTimeOfDay() const;
  // This minus other; none for a missing other.
  kelo::corelib::CManagedObjectPtr<CCalendarDateTimeSpan> Subtract(const CCalendarDateTime* other) const;

  void AddDays(int32_t days);  // valid only
  // Valid only. Whole months forward or back; a day the target month lacks
  // becomes its last day (31 January + 1 is the end of February).
  void AddMonths(int32_t months);
  void AddSeconds(int32_t seconds);  // valid only
  bool SetDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                   int32_t second);
  void SetTime(int32_t hour, int32_t minute, int32_t second);  // valid only, keeps the date
  void SetDay(int32_t day);  // valid only; an impossible day makes the value invalid

  int32_t GetYear() const;
  int32_t GetMonth() const;
  int32_t GetDay() const;
  int32_t GetHour() const;
  int32_t GetMinute() const;
  int32_t GetSecond() const;
  // 0 Sunday to 6 Saturday; 0 when not valid.
  int32_t GetDayOfWeek() const;
  // The same calendar day as `now`.
  bool IsToday(const CCalendarDateTime& now) const;
  int32_t GetDaysInMonth() const;
  static int32_t DaysInMonth(int32_t year, int32_t month);

  // The text that the flag bits (kFormat... in date_format.h) ask for, in
  // the locale's order and separators; empty for a value that is not valid.
  std::u16string FormatText(uint32_t flags, const oleaut::LocaleInfo& locale) const;
  // The same as narrow text of the process code page, as the calendar
  // draws it.
  std::string Format(uint32_t flags, const oleaut::LocaleInfo& locale) const;

  // Takes other's value and status; nothing for a missing other or itself.
  void CopyFrom(const CCalendarDateTime* other);
  double GetValue() const { return value_.m_dt; }
  const COleDateTime& GetOleValue() const { return value_; }

  // 1 for a missing other, 0 for equal values, -1 when other is later.
  int32_t Compare(const CCalendarDateTime* other) const;
  bool Equals(const CCalendarDateTime* other) const { return Compare(other) == 0; }
  bool IsSameDay(const CCalendarDateTime& other) const;
  // Days since 30 December 1899 of the calendar day the value reads as
  // (to the second); 0 for a value that is not valid.
  int64_t GetDayNumber() const;

 private:
  COleDateTime value_;
};

}  // namespace kelo::calendar
