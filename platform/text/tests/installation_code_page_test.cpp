#include "platform/text/installation_code_page.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

using kelo::text::AnsiCodePageOfLocale;
using kelo::text::ProcessLocaleName;

TEST(InstallationCodePage, ThePageFollowsTheLanguageOfTheLocale) {
  struct Case {
    const char* locale;
    UINT page;
  } cases[] = {
      {"pl_PL.UTF-8", 1250}, {"pl", 1250},          {"el_GR.UTF-8", 1253}, {"el_CY", 1253},
      {"ru_RU.UTF-8", 1251}, {"uk_UA", 1251},       {"bg_BG.CP1251", 1251}, {"sr_RS", 1251},
      {"sr_RS@latin", 1252}, {"de_DE.UTF-8", 1252}, {"fr_FR@euro", 1252},  {"C.UTF-8", 1252},
      {"POSIX", 1252},       {"", 1252},            {"plx_PL", 1252},      {"e", 1252},
  };
  for (const Case& c : cases) EXPECT_EQ(AnsiCodePageOfLocale(c.locale), c.page) << c.locale;
}

// Sets the locale variables for one test and puts them back after it.
class LocaleVariables {
 public:
  LocaleVariables() {
    for (int i = 0; i < 3; ++i) {
      const char* value = getenv(kNames[i]);
      saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  ~LocaleVariables() {
    for (int i = 0; i < 3; ++i) saved_[i] ? setenv(kNames[i], saved_[i]->c_str(), 1) : unsetenv(kNames[i]);
  }
  void Set(const char* all, const char* ctype, const char* lang) {
    const char* values[] = {all, ctype, lang};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(kNames[i], values[i], 1) : unsetenv(kNames[i]);
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::optional<std::string> saved_[3];
};

TEST(InstallationCodePage, TheLocaleIsTheFirstVariableSetAsPosixOrdersThem) {
  LocaleVariables variables;
  struct Case {
    const char* all;
    const char* ctype;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"el_GR", "pl_PL", "ru_RU", "el_GR"},
      {"", "pl_PL", "ru_RU", "pl_PL"},
      {nullptr, nullptr, "ru_RU", "ru_RU"},
      {nullptr, "", "", ""},
  };
  for (const Case& c : cases) {
    variables.Set(c.all, c.ctype, c.lang);
    EXPECT_EQ(ProcessLocaleName(), c.expected);
  }
}

}  // namespace
