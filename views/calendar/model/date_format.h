// The flag bits with which the calendar asks a date-time for a text. A
// request names either date parts or time parts: the date text wins when
// both are asked for. Names, separators, the order of day, month and year
// and the 12- or 24-hour clock come from the locale's table row.
#pragma once

#include <cstdint>
#include <string>

#include "platform/atl/coledatetime.h"
#include "platform/oleaut/locale.h"

namespace kelo::calendar {

enum DateFormatFlags : uint32_t {
  kMinutes = 0x1,            // "mm"
  kMinutesShort = 0x2,       // with kMinutes: "m"
  kHours = 0x4,              // "HH" or "hh" after the locale's clock
  kHoursShort = 0x8,         // with kHours: "H" or "h"
  kAmPm = 0x10,              // "tt", only with the 12-hour clock
  kDay = 0x20,               // "dd"
  kDayShort = 0x40,          // with kDay: "d"
  kDayName = 0x80,           // with kDay: "dddd"
  kDayNameShort = 0x100,     // with kDay: "ddd"
  kMonth = 0x200,            // "MM"
  kMonthShort = 0x400,       // with kMonth: "M"
  kMonthName = 0x800,        // with kMonth: "MMMM"
  kMonthNameShort = 0x1000,  // with kMonth: "MMM"
  kYear = 0x2000,            // "yyyy"
  kYearShort = 0x4000,       // with kYear: "yy"
  kTimeSeparator = 0x1000000,  // the locale's time separator, else a blank
  kDateSeparator = 0x2000000,  // the locale's date separator, else a blank
};

// The calendar's own requests.
constexpr uint32_t kItemDateFormat = kDay | kMonth | kMonthNameShort | kDateSeparator;
constexpr uint32_t kItemTimeFormat = kHours | kMinutes | kAmPm | kTimeSeparator;
constexpr uint32_t kDayCaptionFormat =
    kDay | kDayShort | kMonth | kMonthShort | kYear | kDateSeparator;
constexpr uint32_t kWeekFirstDayFormat = kDay | kDayShort;
constexpr uint32_t kWeekLastDayFormat = kDay | kDayShort | kMonth | kMonthNameShort;
constexpr uint32_t kWeekLastDayShortFormat =
    kDay | kDayShort | kMonth | kMonthShort | kDateSeparator;
constexpr uint32_t kDayNameShortFormat = kDay | kDayNameShort;
constexpr uint32_t kDayNameFormat = kDay | kDayName;

// Pictures as the platform's date and time formatting reads them.
std::u16string BuildDatePicture(uint32_t flags, const oleaut::LocaleInfo& locale);
std::u16string BuildTimePicture(uint32_t flags, const oleaut::LocaleInfo& locale);
// The picture's fields of `value` (valid) in `locale`.
std::u16string ExpandPicture(std::u16string_view picture, const COleDateTime& value,
                             const oleaut::LocaleInfo& locale);
std::u16string FormatDateTime(const COleDateTime& value, uint32_t flags,
                              const oleaut::LocaleInfo& locale);

// The first `count` code points of `text`.
std::u16string FirstCodePoints(std::u16string_view text, std::size_t count);

}  // namespace kelo::calendar
