/*
 * Takes a two-letter territory from the locale's environment variables and looks up its position
 * in a list of country entries. The two steps share only the code string, and an empty one leads
 * to position 0.
 */
#include "frame/dialogs/users/locale_country.h"

#include <cctype>
#include <cstdlib>

namespace kelo::dialogs {
namespace {

// The territory of "language_TERRITORY.codeset@modifier".
std::string TerritoryOf(const std::string& locale) {
  const size_t underscore = locale.find('_');
  if (underscore == std::string::npos) return {};
  // For "de_DE.UTF-8" the underscore is at 2 and the dot at 5, which leaves two characters, "DE".
  // Without a suffix the computed length is huge and substr stops at the end of the string.
  const std::string territory = locale.substr(underscore + 1, locale.find_first_of(".@", underscore) - underscore - 1);
  if (territory.size() != 2 || !std::isalpha(static_cast<unsigned char>(territory[0])) ||
      !std::isalpha(static_cast<unsigned char>(territory[1])))
    return {};
  std::string upper;
  for (const char c : territory) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

std::string LocaleTerritory() {
  for (const char* name : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable with a value decides, even if it names no territory: with LC_ALL as "C",
    // LANG is not looked at.
    if (value && *value) return TerritoryOf(value);
  }
  return {};
}

ULONG CountryIndexOf(const CString& choices, const std::string& code) {
  if (code.empty()) return 0;
  const std::string list = choices.GetString();
  const std::string wanted = "(" + code + ")";
  ULONG index = 0;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = std::min(list.find('\n', start), list.size());
    const std::string entry = list.substr(start, end - start);
    // The code must close the entry. In a list of an empty line, "France (FR)" and "Germany (DE)",
    // DE gives 2.
    if (entry.size() >= wanted.size() && entry.compare(entry.size() - wanted.size(), wanted.size(), wanted) == 0)
      return index;
    ++index;
    start = end + 1;
  }
  return 0;
}

}  // namespace kelo::dialogs
