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

}  // namespace

UINT AnsiCodePageOfLocale(std::string_view locale) {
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
