/*
 * Switches the toolkit to the language of a two-letter code and translates texts by key.
 * SetUpLanguage finds the language in a table, initialises a wxLocale, installs a loader over the
 * program's catalog folders and then loads the catalog through it. The caller has to keep the
 * returned locale as long as the language is to last, since destroying a wxLocale puts the
 * previous one back.
 */
#include "label/kelolabel/program/language.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <vector>

#include "platform/ui/catalog_language.h"
#include "platform/ui/translation.h"

namespace kelo::label {
namespace {

struct CodeLanguage {
  const char* code;
  wxLanguage language;
};

// Serves both ways: it turns codes into languages and is the list of languages looked for in the
// catalog folders.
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

// The match is exact and case-sensitive, so "de" ends in English just like an unknown code.
wxLanguage LanguageOfCode(const std::string& code) {
  for (const CodeLanguage& entry : kLanguages)
    if (code == entry.code) return entry.language;
  return wxLANGUAGE_ENGLISH;
}

// The catalogs of the program's folders, "<language>/<domain>.mo" in the
// first that holds one, so that no folder named by an earlier start stays
// among the toolkit's search paths.
class CFolderCatalogs : public wxTranslationsLoader {
 public:
  explicit CFolderCatalogs(const std::vector<std::filesystem::path>& folders) {
    for (const std::filesystem::path& folder : folders) folders_.push_back(wxString::FromUTF8(folder.string()));
  }

  wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override {
    for (const wxString& folder : folders_) {
      // The full name is tried before the bare language: "de_AT", then "de". Both come before the
      // next folder.
      for (const wxString& name : {language, language.BeforeFirst('_')}) {
        const wxString file = folder + "/" + name + "/" + domain + ".mo";
        // The first file that exists decides, even if it cannot be read as a catalog; later
        // folders are not tried then.
        if (wxFileName::FileExists(file)) return wxMsgCatalog::CreateFromFile(file, domain);
      }
    }
    return nullptr;
  }

  wxArrayString GetAvailableTranslations(const wxString& domain) const override {
    wxArrayString languages;
    for (const CodeLanguage& entry : kLanguages) {
      // Cut to the bare language, as the folders are named: Bokmål is looked for under "nb".
      const wxString name = wxLocale::GetLanguageCanonicalName(entry.language).BeforeFirst('_');
      for (const wxString& folder : folders_)
        if (wxFileName::FileExists(folder + "/" + name + "/" + domain + ".mo")) {
          languages.Add(name);
          // One folder is enough; without the break a language present in two would be listed
          // twice.
          break;
        }
    }
    return languages;
  }

 private:
  std::vector<wxString> folders_;
};

}  // namespace

std::unique_ptr<wxLocale> SetUpLanguage(const std::string& code, const std::filesystem::path& program_folder) {
  const wxLanguage language = LanguageOfCode(code);
  // The texts are English already; English needs no catalog.
  if (language == wxLANGUAGE_ENGLISH) return nullptr;
  // The toolkit's own complaints would open boxes of their own.
  const wxLogNull quiet;
  auto locale = std::make_unique<wxLocale>();
  // Flags of 0 leave out wxLOCALE_LOAD_DEFAULT, so the toolkit's own catalog is not loaded here.
  // Returning null from here on also destroys the locale and so undoes the switch.
  if (!locale->Init(language, 0)) return nullptr;
  wxTranslations* translations = wxTranslations::Get();
  if (translations == nullptr) return nullptr;
  // The translations own their loader.
  translations->SetLoader(
      std::make_unique<CFolderCatalogs>(kelo::ui::CatalogFolders(program_folder / "Kelolabel" / "lang")).release());
  // Must follow SetLoader, because the catalog is fetched through the loader in place at this
  // moment.
  if (!locale->AddCatalog(kCatalogName)) return nullptr;
  return locale;
}

std::string Translated(const std::string& key) { return kelo::ui::TrUtf8(key); }

}  // namespace kelo::label
