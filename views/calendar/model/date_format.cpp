/*
 * Turns flag bits into date or time text in two steps: flags and locale first give a picture such
 * as "dd.MM.yyyy", then each run of field letters in it is replaced by the matching field of the
 * value. FormatDateTime runs both steps and turns to the time picture only when the date text
 * comes out empty. The letters tie the steps together: one that a builder emits must be known to
 * both IsFieldLetter and Field, or it is copied as plain text. No state is kept between calls.
 */
#include "views/calendar/model/date_format.h"

#include <string_view>

namespace kelo::calendar {

namespace {

// A lower-case 'h' anywhere in the locale's time format selects the 12-hour clock; "HH:mm" has
// none and selects 24 hours.
bool UsesTwelveHours(const oleaut::LocaleInfo& locale) {
  return locale.time_format.find(u'h') != std::u16string_view::npos;
}

// The separator goes in only between two present parts, so a missing year leaves none dangling:
// kItemDateFormat in day-month-year order with "." gives "dd.MMM".
void AppendPart(std::u16string& picture, std::u16string_view part,
                std::u16string_view separator) {
  if (part.empty()) return;
  if (!picture.empty()) picture += separator;
  picture += part;
}

// The modifier bits count only together with kDay, and the first match wins: kDayShort beats both
// name bits.
std::u16string_view DayPart(uint32_t flags) {
  if ((flags & kDay) == 0) return {};
  if ((flags & kDayShort) != 0) return u"d";
  if ((flags & kDayName) != 0) return u"dddd";
  if ((flags & kDayNameShort) != 0) return u"ddd";
  return u"dd";
}

std::u16string_view MonthPart(uint32_t flags) {
  if ((flags & kMonth) == 0) return {};
  if ((flags & kMonthShort) != 0) return u"M";
  if ((flags & kMonthName) != 0) return u"MMMM";
  if ((flags & kMonthNameShort) != 0) return u"MMM";
  return u"MM";
}

std::u16string_view YearPart(uint32_t flags) {
  if ((flags & kYear) == 0) return {};
  return (flags & kYearShort) != 0 ? u"yy" : u"yyyy";
}

std::u16string Number(int value, std::size_t digits) {
  std::u16string text;
  for (const char c : std::to_string(value)) text += static_cast<char16_t>(c);
  while (text.size() < digits) text.insert(text.begin(), u'0');
  return text;
}

std::u16string Field(char16_t letter, std::size_t count, const COleDateTime& value,
                     const oleaut::LocaleInfo& locale) {
  const oleaut::CalendarNames& names = oleaut::NamesOf(locale);
  const std::size_t digits = count >= 2 ? 2 : 1;
  switch (letter) {
    case u'd':
      // GetDayOfWeek runs from 1 (Sunday) to 7, while the name table starts at 0.
      if (count >= 4) return std::u16string(names.days[value.GetDayOfWeek() - 1]);
      if (count == 3) return std::u16string(names.short_days[value.GetDayOfWeek() - 1]);
      return Number(value.GetDay(), digits);
    case u'M':
      if (count >= 4) return std::u16string(names.months[value.GetMonth() - 1]);
      if (count == 3) return std::u16string(names.short_months[value.GetMonth() - 1]);
      return Number(value.GetMonth(), digits);
    case u'y':
      // For 2005, "yyyy" gives 2005, "yy" gives 05 and "y" gives 5.
      return count >= 3 ? Number(value.GetYear(), 4) : Number(value.GetYear() % 100, digits);
    case u'H':
      return Number(value.GetHour(), digits);
    case u'h': {
      // Hours 0 and 12 both leave 0 and show as 12; 13 shows as 1.
      const int hour = value.GetHour() % 12;
      return Number(hour == 0 ? 12 : hour, digits);
    }
    case u'm':
      return Number(value.GetMinute(), digits);
    case u't': {
      const std::u16string_view marker = value.GetHour() < 12 ? locale.am : locale.pm;
      return std::u16string(count >= 2 ? marker : marker.substr(0, 1));
    }
    default:
      return std::u16string(count, letter);
  }
}

bool IsFieldLetter(char16_t c) {
  return c == u'd' || c == u'M' || c == u'y' || c == u'H' || c == u'h' || c == u'm' || c == u't';
}

}  // namespace

std::u16string BuildTimePicture(uint32_t flags, const oleaut::LocaleInfo& locale) {
  const bool twelve_hours = UsesTwelveHours(locale);
  const std::u16string_view separator =
      (flags & kTimeSeparator) != 0 ? locale.time_sep : std::u16string_view(u" ");
  std::u16string picture;
  if ((flags & kHours) != 0) {
    const bool short_hours = (flags & kHoursShort) != 0;
    picture = twelve_hours ? (short_hours ? u"h" : u"hh") : (short_hours ? u"H" : u"HH");
  }
  if ((flags & kMinutes) != 0) {
    AppendPart(picture, (flags & kMinutesShort) != 0 ? u"m" : u"mm", separator);
  }
  const bool am_pm = (flags & kAmPm) != 0;
  // With no hours or minutes asked for, the marker stands alone, here even under a 24-hour clock.
  if (picture.empty()) return am_pm ? u"tt" : u"";
  if (twelve_hours && am_pm) picture += u" tt";
  return picture;
}

std::u16string BuildDatePicture(uint32_t flags, const oleaut::LocaleInfo& locale) {
  const std::u16string_view separator =
      (flags & kDateSeparator) != 0 ? locale.date_sep : std::u16string_view(u" ");
  char order[3];
  oleaut::DateOrder(locale, order);
  std::u16string picture;
  for (const char field : order) {
    const std::u16string_view part =
        field == 'D' ? DayPart(flags) : field == 'M' ? MonthPart(flags) : YearPart(flags);
    AppendPart(picture, part, separator);
  }
  return picture;
}

std::u16string ExpandPicture(std::u16string_view picture, const COleDateTime& value,
                             const oleaut::LocaleInfo& locale) {
  std::u16string text;
  for (std::size_t i = 0; i < picture.size();) {
    const char16_t c = picture[i];
    std::size_t end = i + 1;
    // The whole run is taken at once because its length picks the form: "dddd" is one day name,
    // not four day numbers.
    if (IsFieldLetter(c)) {
      while (end < picture.size() && picture[end] == c) ++end;
      text += Field(c, end - i, value, locale);
    } else {
      text += c;
    }
    i = end;
  }
  return text;
}

std::u16string FormatDateTime(const COleDateTime& value, uint32_t flags,
                              const oleaut::LocaleInfo& locale) {
  // Must come before any expansion, since Field indexes the name tables with numbers read from the
  // value.
  if (value.GetStatus() != COleDateTime::valid) return {};
  std::u16string date = ExpandPicture(BuildDatePicture(flags, locale), value, locale);
  if (!date.empty()) return date;
  return ExpandPicture(BuildTimePicture(flags, locale), value, locale);
}

std::u16string FirstCodePoints(std::u16string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
    const bool high_surrogate = text[end] >= 0xD800 && text[end] <= 0xDBFF;
    // A surrogate pair is kept whole and counts as one; a high surrogate at the very end advances
    // by one, so `end` never passes the text.
    end += high_surrogate && end + 1 < text.size() ? 2 : 1;
  }
  return std::u16string(text.substr(0, end));
}

}  // namespace kelo::calendar
