// The regional forms of the locale ids the system uses: separators, digit
// grouping, date and time order. The data is a fixed table (locale_table.cpp)
// so that texts read and write the same on every machine; nothing here
// depends on the process's C locale.
#pragma once

#include <array>
#include <string_view>

#include "platform/oleaut/export.h"
#include "platform/oleaut/oleaut_types.h"

KELO_OLEAUT_API LCID GetUserDefaultLCID();
KELO_OLEAUT_API LCID GetSystemDefaultLCID();

namespace kelo::oleaut {

// The names a calendar shows, Sunday and January first.
struct CalendarNames {
  std::array<std::u16string_view, 7> days;
  std::array<std::u16string_view, 7> short_days;
  std::array<std::u16string_view, 12> months;
  std::array<std::u16string_view, 12> short_months;
};

struct LocaleInfo {
  LCID lcid;
  std::u16string_view decimal_sep;
  std::u16string_view thousand_sep;
  UINT grouping;        // as NUMBERFMT.Grouping: 3 = groups of three
  UINT digits;          // default digits after the separator
  UINT leading_zero;    // 1: "0.5", 0: ".5"
  UINT negative_order;  // as NUMBERFMT.NegativeOrder
  std::u16string_view short_date;  // e.g. u"M/d/yyyy"
  std::u16string_view date_sep;
  std::u16string_view time_format;  // e.g. u"h:mm:ss tt"
  std::u16string_view time_sep;
  std::u16string_view am;
  std::u16string_view pm;
  std::u16string_view true_text;
  std::u16string_view false_text;
  // Null for the locales whose names the table does not hold yet.
  const CalendarNames* names;
};

// The calendar names of `locale`, or the English ones when it has none.
KELO_OLEAUT_API const CalendarNames& NamesOf(const LocaleInfo& locale);

// The user's locale (what LCID 0 and LOCALE_USER_DEFAULT stand for); 0x409
// until set. Answers false for a locale id the table does not know.
KELO_OLEAUT_API bool SetUserDefaultLocale(LCID lcid);

// The locale whose forms the dates and numbers shown to the user take: the
// program's interface language. Only texts made for the user's eyes are
// formatted in it; conversions that store, send or read a text keep their
// own locale (the user's default above, or an explicit one), so that no
// stored or received text reads differently with the language. The user's
// default until set; 0, or an id the table does not know, goes back to it.
KELO_OLEAUT_API void SetDisplayLocale(LCID lcid);
KELO_OLEAUT_API LCID GetDisplayLocale();

// The forms of `lcid`: 0 and 0x400 are the user's, 0x800 the system's
// (0x409); an id the table lacks takes its language's entry. Null when the
// language is unknown.
KELO_OLEAUT_API const LocaleInfo* FindLocale(LCID lcid);

// Order of the fields in the short date: 'D', 'M', 'Y' in some order.
KELO_OLEAUT_API void DateOrder(const LocaleInfo& locale, char order[3]);

}  // namespace kelo::oleaut
