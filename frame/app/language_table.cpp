/*
 * Finds rows of the language table by exact bundle code or by the language part of a POSIX locale
 * name. Both searches go from top to bottom and return a pointer into the static table, which the
 * caller does not own.
 */
#include "frame/app/language_table.h"

namespace kelo::app {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// For "nb nn no" and "NN" this compares "nb", then "nn", and stops. The last code has no blank
// after it, so the list is emptied to end the loop.
bool Speaks(const LanguageRow& row, std::string_view language) {
  std::string_view codes(row.locales);
  while (!codes.empty()) {
    const std::size_t blank = codes.find(' ');
    if (SameLetters(codes.substr(0, blank), language)) return true;
    codes = blank == std::string_view::npos ? std::string_view() : codes.substr(blank + 1);
  }
  return false;
}

}  // namespace

const LanguageRow* FindLanguage(std::string_view code) {
  for (const LanguageRow& row : kLanguageTable)
    if (code == row.code) return &row;
  return nullptr;
}

const LanguageRow* FindLocaleLanguage(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  if (language.empty() || language == "C" || language == "POSIX") return FindLanguage(kPlainLocaleLanguage);
  for (const LanguageRow& row : kLanguageTable)
    if (Speaks(row, language)) return &row;
  return nullptr;
}

}  // namespace kelo::app
