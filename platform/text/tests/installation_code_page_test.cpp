/*
 * Checks how a locale name is turned into an ANSI code page, and which environment variable
 * supplies that name. A UTF-8 codeset decides the page by itself; otherwise the language does, and
 * 1252 is the fallback. The second test feeds the variables that the first one's input comes from
 * in a real process.
 */
#include "platform/text/installation_code_page.h"

#include <gtest/gtest.h>

#include "platform/text/testing/scoped_ansi_code_page.h"

namespace {

using kelo::text::AnsiCodePageOfLocale;
using kelo::text::ProcessLocaleName;
using kelo::text::testing::ScopedLocaleVariable;

TEST(InstallationCodePage, AUtf8LocaleHasUtf8AndALegacyOneThePageOfItsLanguage) {
  struct Case {
    const char* locale;
    UINT page;
  } cases[] = {
      {"en_GB.UTF-8", 65001},    {"pl_PL.utf8", 65001},   {"el_GR.UTF-8", 65001}, {"C.UTF-8", 65001},
      {"sr_RS.UTF-8@latin", 65001}, {"de_DE.Utf-8@euro", 65001},
      {"pl_PL.ISO-8859-2", 1250}, {"pl", 1250},           {"el_GR.ISO-8859-7", 1253}, {"el_CY", 1253},
      {"ru_RU.KOI8-R", 1251},    {"uk_UA", 1251},         {"bg_BG.CP1251", 1251}, {"sr_RS", 1251},
      {"sr_RS@latin", 1252},     {"de_DE.ISO-8859-1", 1252}, {"fr_FR@euro", 1252}, {"en_US.UTF-16", 1252},
      {"POSIX", 1252},           {"", 1252},              {"plx_PL", 1252},       {"e", 1252},
      {"pl_PL.utf", 1250},
  };
  // The whole language part has to match: "plx_PL" gives 1252 although it begins with "pl". A
  // codeset that is merely close to UTF-8, as in "pl_PL.utf", leaves the choice to the language,
  // here 1250.
  for (const Case& c : cases) EXPECT_EQ(AnsiCodePageOfLocale(c.locale), c.page) << c.locale;
}

TEST(InstallationCodePage, TheLocaleIsTheFirstVariableSetAsPosixOrdersThem) {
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
    // A null and an empty value are both passed over, so the next variable in the order decides.
    const ScopedLocaleVariable all("LC_ALL", c.all), ctype("LC_CTYPE", c.ctype), lang("LANG", c.lang);
    EXPECT_EQ(ProcessLocaleName(), c.expected);
  }
}

}  // namespace
