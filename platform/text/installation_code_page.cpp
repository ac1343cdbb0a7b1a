#include "platform/text/installation_code_page.h"

#include <cstdlib>

#include "platform/text/code_page.h"

namespace kelo::text {
namespace {

constexpr UINT kCentralEuropean = 1250;
constexpr UINT kCyrillic = 1251;
constexpr UINT kGreek = 1253;

struct LanguagePage {
  std::string_view language;  // ISO 639 code, as in the locale name
  UINT codePage;
};

// The languages whose installations have another page than Windows-1252.
constexpr LanguagePage kLanguagePages[] = {
    {"pl", kCentralEuropean},
    {"el", kGreek},
    {"ru", kCyrillic}, {"uk", kCyrillic}, {"be", kCyrillic}, {"bg", kCyrillic}, {"mk", kCyrillic},
    {"sr", kCyrillic}, {"kk", kCyrillic}, {"ky", kCyrillic}, {"tg", kCyrillic}, {"tt", kCyrillic},
    {"ba", kCyrillic}, {"mn", kCyrillic},
};

// Serbian is written in both scripts; the locale names the Latin one.
constexpr std::string_view kLatinScript = "@latin";

// The character set a locale name gives after its dot ("UTF-8" of
// "pl_PL.UTF-8@euro"), empty when it names none.
std::string_view CharsetOf(std::string_view locale) {
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view rest = locale.substr(dot + 1);
  return rest.substr(0, rest.find('@'));
}

// "UTF-8", "utf8", "Utf-8": the spellings POSIX systems accept for UTF-8.
bool IsUtf8Charset(std::string_view charset) {
  std::string letters;
  for (char c : charset) {
    if (c == '-' || c == '_') continue;
    letters.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return letters == "utf8";
}

}  // namespace

UINT AnsiCodePageOfLocale(std::string_view locale) {
  // A UTF-8 desktop writes every script: no byte page of one language
  // could keep a name typed in another.
  if (IsUtf8Charset(CharsetOf(locale))) return CP_UTF8;
  return SingleByteCodePageOfLocale(locale);
}

UINT SingleByteCodePageOfLocale(std::string_view locale) {
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  if (locale.find(kLatinScript) != std::string_view::npos) return kCodePageWindows1252;
  for (const LanguagePage& row : kLanguagePages)
    if (row.language == language) return row.codePage;
  return kCodePageWindows1252;
}

std::string ProcessLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return std::string();
}

}  // namespace kelo::text
