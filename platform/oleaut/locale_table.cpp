// The locale table. Entries follow the regional defaults of each locale
// without user changes.
#include "platform/oleaut/locale_table.h"

namespace kelo::oleaut {

namespace {

// No-break space, the grouping separator of several locales.
#define NBSP u"\u00A0"

// clang-format off
constexpr LocaleInfo kLocales[] = {
  // lcid    dec   thou   grp dig lz neg short date        sep   time           tsep  am     pm     true           false
  {0x0409, u".", u",",   3, 2, 1, 1, u"M/d/yyyy",       u"/", u"h:mm:ss tt", u":", u"AM", u"PM", u"True",       u"False"},
  {0x0809, u".", u",",   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"HH:mm:ss",   u":", u"AM", u"PM", u"True",       u"False"},
  {0x1C09, u".", u",",   3, 2, 1, 1, u"yyyy/MM/dd",     u"/", u"hh:mm:ss tt", u":", u"AM", u"PM", u"True",      u"False"},
  {0x0407, u",", u".",   3, 2, 1, 1, u"dd.MM.yyyy",     u".", u"HH:mm:ss",   u":", u"",   u"",   u"Wahr",       u"Falsch"},
  {0x0406, u",", u".",   3, 2, 1, 1, u"dd-MM-yyyy",     u"-", u"HH:mm:ss",   u":", u"",   u"",   u"Sand",       u"Falsk"},
  {0x040B, u",", NBSP,   3, 2, 1, 1, u"d.M.yyyy",       u".", u"H:mm:ss",    u":", u"",   u"",   u"Tosi",       u"Epätosi"},
  {0x040C, u",", NBSP,   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"HH:mm:ss",   u":", u"",   u"",   u"Vrai",       u"Faux"},
  {0x0C0C, u",", NBSP,   3, 2, 1, 1, u"yyyy-MM-dd",     u"-", u"HH:mm:ss",   u":", u"",   u"",   u"Vrai",       u"Faux"},
  {0x040E, u",", NBSP,   3, 2, 1, 1, u"yyyy. MM. dd.",  u".", u"H:mm:ss",    u":", u"de.", u"du.", u"Igaz",      u"Hamis"},
  {0x0410, u",", u".",   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"HH:mm:ss",   u":", u"",   u"",   u"Vero",       u"Falso"},
  {0x0413, u",", u".",   3, 2, 1, 1, u"d-M-yyyy",       u"-", u"HH:mm:ss",   u":", u"",   u"",   u"Waar",       u"Onwaar"},
  {0x0414, u",", NBSP,   3, 2, 1, 1, u"dd.MM.yyyy",     u".", u"HH:mm:ss",   u":", u"",   u"",   u"Sann",       u"Usann"},
  {0x0415, u",", NBSP,   3, 2, 1, 1, u"dd.MM.yyyy",     u".", u"HH:mm:ss",   u":", u"",   u"",   u"Prawda",     u"Fałsz"},
  {0x0416, u",", u".",   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"HH:mm:ss",   u":", u"",   u"",   u"Verdadeiro", u"Falso"},
  {0x0816, u",", u".",   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"HH:mm:ss",   u":", u"",   u"",   u"Verdadeiro", u"Falso"},
  {0x0419, u",", NBSP,   3, 2, 1, 1, u"dd.MM.yyyy",     u".", u"H:mm:ss",    u":", u"",   u"",   u"Истина",     u"Ложь"},
  {0x040A, u",", u".",   3, 2, 1, 1, u"dd/MM/yyyy",     u"/", u"H:mm:ss",    u":", u"",   u"",   u"Verdadero",  u"Falso"},
  {0x041D, u",", NBSP,   3, 2, 1, 1, u"yyyy-MM-dd",     u"-", u"HH:mm:ss",   u":", u"",   u"",   u"Sant",       u"Falskt"},
  {0x041F, u",", u".",   3, 2, 1, 1, u"dd.MM.yyyy",     u".", u"HH:mm:ss",   u":", u"ÖÖ", u"ÖS", u"Doğru",      u"Yanlış"},
};
// clang-format on

#undef NBSP

}  // namespace

std::span<const LocaleInfo> LocaleTable() { return kLocales; }

}  // namespace kelo::oleaut
