/*
 * Maps the starter's two-letter code to a wxWidgets language and has the shared catalogue code set
 * up the locale, looking in "Kelolabel/lang" below the program folder. The returned locale must be
 * kept as long as its texts are wanted, since destroying a wxLocale puts the previous one back.
 */
#include "programs/kelolabel/program/language.h"

#include "platform/ui/catalog_language.h"
#include "platform/ui/translation.h"

namespace kelo::label {
namespace {

struct CodeLanguage {
  const char* code;
  wxLanguage language;
};

constexpr CodeLanguage kLanguages[] = {
    {"DE", wxLANGUAGE_GERMAN},     {"FR", wxLANGUAGE_FRENCH},     {"IT", wxLANGUAGE_ITALIAN},
    {"NL", wxLANGUAGE_DUTCH},      {"SV", wxLANGUAGE_SWEDISH},    {"DA", wxLANGUAGE_DANISH},
    {"FI", wxLANGUAGE_FINNISH},    {"NO", wxLANGUAGE_NORWEGIAN_BOKMAL}, {"PT", wxLANGUAGE_PORTUGUESE},
    {"ES", wxLANGUAGE_SPANISH},    {"RU", wxLANGUAGE_RUSSIAN},    {"TR", wxLANGUAGE_TURKISH},
    {"CS", wxLANGUAGE_CZECH},      {"SL", wxLANGUAGE_SLOVENIAN},  {"PL", wxLANGUAGE_POLISH},
    {"HU", wxLANGUAGE_HUNGARIAN},  {"SK", wxLANGUAGE_SLOVAK},     {"UK", wxLANGUAGE_UKRAINIAN},
    {"EL", wxLANGUAGE_GREEK},      {"HR", wxLANGUAGE_CROATIAN},   {"JA", wxLANGUAGE_JAPANESE},
    {"ZH", wxLANGUAGE_CHINESE},    {"KO", wxLANGUAGE_KOREAN},     {"AR", wxLANGUAGE_ARABIC},
};

// The match is exact and case-sensitive, so "DE" gives German while "de", an empty code or an
// unlisted one falls through to English.
wxLanguage LanguageOfCode(const std::string& code) {
  for (const CodeLanguage& entry : kLanguages)
    if (code == entry.code) return entry.language;
  return wxLANGUAGE_ENGLISH;
}

}  // namespace

std::unique_ptr<wxLocale> SetUpLanguage(const std::string& code, const std::filesystem::path& program_folder) {
  // The catalog beside the program speaks German only; the texts are
  // English already.
  return kelo::ui::SetUpCatalogLanguage(kelo::ui::CatalogFolders(program_folder / "Kelolabel" / "lang"), kCatalogName,
                                        LanguageOfCode(code))
      .locale;
}

// Keys are the English texts themselves, so changing a text in the code also changes the key its
// translation is looked up by.
std::string Translated(const std::string& key) { return kelo::ui::TrUtf8(key); }

}  // namespace kelo::label
