// The program's languages: the three-letter code that names a language
// bundle, the locale id whose forms its dates and numbers take, and the
// languages of a POSIX locale name that choose it. The rows stand in the
// order in which a language is chosen when neither the command line nor
// the locale names one that is installed.
#pragma once

#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::app {

struct LanguageRow {
  const char* code;     // lower case, as the bundle's folder is named
  DWORD lcid;
  const char* locales;  // the ISO 639-1 codes that speak it, separated by blanks
};

// clang-format off
inline constexpr LanguageRow kLanguageTable[] = {
    {"deu", 1031, "de"}, {"dan", 1030, "da"}, {"eng", 2057, "en"}, {"fin", 1035, "fi"},
    {"fra", 1036, "fr"}, {"hun", 1038, "hu"}, {"ita", 1040, "it"}, {"nld", 1043, "nl"},
    {"nor", 1044, "nb nn no"}, {"pol", 1045, "pl"}, {"por", 2070, "pt"}, {"rus", 1049, "ru"},
    {"spa", 3082, "es"}, {"swe", 1053, "sv"}, {"tur", 1055, "tr"},
};
// clang-format on

// What a locale that names no language ("C", "POSIX", none set) speaks: the
// system's own messages there are the untranslated English ones, and a
// program that showed another language would be the only one on that
// desktop to do so.
inline constexpr char kPlainLocaleLanguage[] = "eng";

// The row of a lower-case code; null for a code the table lacks.
const LanguageRow* FindLanguage(std::string_view code);

// The row of the language a POSIX locale name speaks ("de_DE.UTF-8",
// "en", "nb_NO@euro"); kPlainLocaleLanguage's for "C", "C.UTF-8",
// "POSIX" and an empty name; null for a language the table lacks.
const LanguageRow* FindLocaleLanguage(std::string_view locale);

}  // namespace kelo::app
