// The locale table. Entries follow the regional defaults of each locale
// without user changes.
#include "platform/oleaut/locale_table.h"

namespace kelo::oleaut {

namespace {

// No-break space, the grouping separator of several locales.
#define NBSP u"\u00A0"

// The four lists are filled by position: full day names, short day names, full months, short
// months. Day lists must start with Sunday and month lists with January, since an index means the
// same day or month in every language. This set also serves the rows without names of their own,
// through NamesOf, so a change here shows in those locales too.
constexpr CalendarNames kEnglish = {
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
    {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
     u"September", u"October", u"November", u"December"},
    {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov",
     u"Dec"},
};

// Keeps the same positions as the English set, so index 0 is "Sonntag" and index 2 of the months
// is the German March. Short days have two letters here and three in English, so code that reads
// or writes them cannot assume one width.
constexpr CalendarNames kGerman = {
    {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"},
    {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"},
    {u"Januar", u"Februar", u"M\u00E4rz", u"April", u"Mai", u"Juni", u"Juli", u"August",
     u"September", u"Oktober", u"November", u"Dezember"},
    {u"Jan", u"Feb", u"M\u00E4r", u"Apr", u"Mai", u"Jun", u"Jul", u"Aug", u"Sep", u"Okt", u"Nov",
     u"Dez"},
};

// clang-format off
constexpr LocaleInfo kLocales[] = {
  // lcid    dec   thou   grp dig lz neg short date        sep   time           tsep  am     pm     true           false        names
  {0x0409, u".", u",",   3, 2, 1, 1, u"M/d/yyyy",       u"/", u"h:mm:ss tt", u":", u"AM", u"PM", u"True",       u"False", &kEnglish},
  {0x0809, u".", u",",   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"HH:mm:ss",   u":", u"AM", u"PM", u"True",       u"False", &kEnglish},
  {0x1C09, u".", u",",   3, 2, 1, 1, u"yyyy/MM/dd",     u"/", u"hh:mm:ss tt", u":", u"AM", u"PM", u"True",      u"False", &kEnglish},
  {0x0407, u",", u".",   3, 2, 1, 1, u"dd.MM.yyyy",     u".", u"HH:mm:ss",   u":", u"",   u"",   u"Wahr",       u"Falsch", &kGerman},
  {0x0406, u",", u".",   3, 2, 1, 1, u"dd-MM-yyyy",     u"-", u"HH:mm:ss",   u":", u"",   u"",   u"Sand",       u"Falsk", nullptr},
  {0x040B, u",", NBSP,   3, 2, 1, 1, u"d.M.yyyy",       u".", u"H:mm:ss",    u":", u"",   u"",   u"Tosi",       u"Epätosi", nullptr},
  {0x040C, u",", NBSP,   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"HH:mm:ss",   u":", u"",   u"",   u"Vrai",       u"Faux", nullptr},
  {0x0C0C, u",", NBSP,   3, 2, 1, 1, u"yyyy-MM-dd",     u"-", u"HH:mm:ss",   u":", u"",   u"",   u"Vrai",       u"Faux", nullptr},
  {0x040E, u",", NBSP,   3, 2, 1, 1, u"yyyy. MM. dd.",  u".", u"H:mm:ss",    u":", u"de.", u"du.", u"Igaz",      u"Hamis", nullptr},
  {0x0410, u",", u".",   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"HH:mm:ss",   u":", u"",   u"",   u"Vero",       u"Falso", nullptr},
  {0x0413, u",", u".",   3, 2, 1, 1, u"d-M-yyyy",       u"-", u"HH:mm:ss",   u":", u"",   u"",   u"Waar",       u"Onwaar", nullptr},
  {0x0414, u",", NBSP,   3, 2, 1, 1, u"dd.MM.yyyy",     u".", u"HH:mm:ss",   u":", u"",   u"",   u"Sann",       u"Usann", nullptr},
  {0x0415, u",", NBSP,   3, 2, 1, 1, u"dd.MM.yyyy",     u".", u"HH:mm:ss",   u":", u"",   u"",   u"Prawda",     u"Fałsz", nullptr},
  {0x0416, u",", u".",   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"HH:mm:ss",   u":", u"",   u"",   u"Verdadeiro", u"Falso", nullptr},
  {0x0816, u",", u".",   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"HH:mm:ss",   u":", u"",   u"",   u"Verdadeiro", u"Falso", nullptr},
  {0x0419, u",", NBSP,   3, 2, 1, 1, u"dd.MM.yyyy",     u".", u"H:mm:ss",    u":", u"",   u"",   u"Истина",     u"Ложь", nullptr},
  {0x040A, u",", u".",   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"H:mm:ss",    u":", u"",   u"",   u"Verdadero",  u"Falso", nullptr},
  {0x041D, u",", NBSP,   3, 2, 1, 1, u"yyyy-MM-dd",     u"-", u"HH:mm:ss",   u":", u"",   u"",   u"Sant",       u"Falskt", nullptr},
  {0x041F, u",", u".",   3, 2, 1, 1, u"dd.MM.yyyy",     u".", u"HH:mm:ss",   u":", u"ÖÖ", u"ÖS", u"Doğru",      u"Yanlış", nullptr},
};
// clang-format on

#undef NBSP

}  // namespace

// The span covers a static array, so pointers to its rows stay valid for the whole run, and its
// length follows the array when a row is added. Row order matters to FindLocale, which takes the
// first row of a language when the exact id is absent: 0x080C gets the 0x040C row because that one
// stands above 0x0C0C.
std::span<const LocaleInfo> LocaleTable() { return kLocales; }

// The reference is to static data and needs no release or null check by the caller. The French row
// 0x040C, for one, has no names and so yields "Monday" rather than a French word.
const CalendarNames& NamesOf(const LocaleInfo& locale) {
  return locale.names != nullptr ? *locale.names : kEnglish;
}

}  // namespace kelo::oleaut
