// CSimpleDate: a Gregorian calendar date kept with its Julian day number
// (noon-based; 1 January 2000 is 2451545), a time of day on a 12-hour
// clock and the text it last formatted. Day arithmetic goes through the day
// number, month and year arithmetic through the fields, with the day
// lowered to the length of the month where needed.
//
// Construction from parts neither checks nor repairs; a date is valid or
// not by its fields. Queries of an invalid date give 0, false or no text,
// and operations that move a date leave an invalid one as it is. "Today"
// and "now" come from the process's clock and time zone (platform/sys), so
// tests set them.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace kelo::crypto::security {

class CSimpleDate {
 public:
  // Layouts of FormatNumericDate.
  enum Format {
    kMonthDayYear2 = 0,  // 01/05/03
    kDayMonthYear2 = 1,
    kYear2MonthDay = 2,
    kMonthDayYear4 = 3,  // 01/05/2003
    kDayMonthYear4 = 4,
    kYear4MonthDay = 5,  // 2003/01/05
  };
  // Markers of FormatTime: 1 writes AM or PM, anything else none.
  static constexpr int kMarkerAmPm = 1;

  CSimpleDate(int year, int month, int day, int hour, int minute, int second, int format);
  // Today's local date and the current time of day.
  explicit CSimpleDate(int format);
  // The date of a day number and the current time of day.
  static CSimpleDate FromDayNumber(LONG day_number, int format);
  virtual ~CSimpleDate() = default;

  bool IsValid() const;
  int GetYear() const { return IsValid() ? year_ : 0; }
  int GetMonth() const { return IsValid() ? month_ : 0; }
  int GetDay() const { return IsValid() ? day_ : 0; }
  LONG GetDayNumber() const { return IsValid() ? day_number_ : 0; }
  // Leaves the outputs as they are for an invalid date.
  void GetDate(int* month, int* day, int* year) const;
  // 24-hour value.
  int GetHour() const { return IsValid() ? hour_ + 12 * afternoon_ : 0; }
  int GetMinute() const { return IsValid() ? minute_ : 0; }
  int GetSecond() const { return IsValid() ? second_ : 0; }
  // 0 Sunday ... 6 Saturday.
  int GetDayOfWeek() const;
  int GetAgeInYears() const;

  // Each false when this date is invalid.
  bool IsBefore(const CSimpleDate& other) const;
  bool IsAfter(const CSimpleDate& other) const;
  bool IsSameOrBefore(const CSimpleDate& other) const;
  bool IsSameOrAfter(const CSimpleDate& other) const;
  bool IsSame(const CSimpleDate& other) const;
  bool IsDifferent(const CSimpleDate& other) const;

  CSimpleDate& AddDays(LONG days);
  CSimpleDate& SubtractDays(LONG days);
  // n >= 0.
  CSimpleDate& AddMonths(int months);
  CSimpleDate& SubtractMonths(int months);
  CSimpleDate& AddYears(int years);
  CSimpleDate& SubtractYears(int years);
  // Copies date, day number, format and time of day (not the text), unless
  // this date is valid and already the same day.
  CSimpleDate& Assign(const CSimpleDate& other);

  // "Sun Jan 05 2003"; the long form with the full names.
  std::string FormatDate();
  std::string FormatLongDate();
  std::string FormatNumericDate();
  // The time of day, refreshed from the clock first: "hh:mm:ss   AM" (hour
  // 0 written as 12; 12:00 to 12:59 marked PM) and "hh:mm AM".
  std::string FormatTime(int marker);
  std::string FormatShortTime(int marker);
  // Copies at most `length` characters of the text: a longer text is cut
  // without a terminator, a shorter one padded with zeros.
  void CopyTimeText(char* buffer, std::size_t length, int marker);
  void CopyShortTimeText(char* buffer, std::size_t length, int marker);
  const std::string& text() const { return text_; }

  void SetToday();
  void SetTimeNow();
  void UpdateDayNumber() { day_number_ = DayNumberOf(month_, day_, year_); }
  void UpdateFromDayNumber() { DateOfDayNumber(day_number_, &month_, &day_, &year_); }
  void ClampDay();

  static LONG DayNumberOf(int month, int day, int year);
  static void DateOfDayNumber(LONG day_number, int* month, int* day, int* year);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int month, int year);

 private:
  CSimpleDate() = default;
  void Recompute();
  std::string TimeText(int marker, bool with_seconds);

  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
  LONG day_number_ = 0;
  int format_ = 0;
  std::string text_;
  int hour_ = 0;
  int minute_ = 0;
  int second_ = 0;
  int afternoon_ = 0;
};

}  // namespace kelo::crypto::security
