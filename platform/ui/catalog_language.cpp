#include "platform/ui/catalog_language.h"

#include <wx/log.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <clocale>

namespace kelo::ui {
namespace {

// The toolkit's standard catalogue in the language the translations are
// set to; without it the toolkit's texts stay English.
void AddToolkitCatalog(wxTranslations& translations) {
  const wxLogNull quiet;
  translations.AddStdCatalog();
}

// The system's catalogues answer in the environment's language of
// messages: they are asked only where that is the language shown, so that
// a dialog of the system never speaks another language than the program.
void UseSystemMessages(std::string_view language) {
  const std::string before = std::setlocale(LC_MESSAGES, nullptr);
  const char* chosen = std::setlocale(LC_MESSAGES, "");
  if (chosen == nullptr) return;
  const std::string_view name(chosen);
  if (name.substr(0, name.find_first_of("_.@")) != language) std::setlocale(LC_MESSAGES, before.c_str());
}

}  // namespace

// Every regional variant of German: the toolkit names the language of
// de_DE "German (Germany)", apart from plain German, and has variants the
// system's locales name besides (de_IT).
bool IsGermanLanguage(int wx_language) {
  const wxLanguageInfo* info = wxLocale::GetLanguageInfo(wx_language);
  if (info == nullptr) return false;
  const wxString name = info->CanonicalName;
  return name == "de" || name.StartsWith("de_");
}

void UseToolkitLanguage(std::string_view language) {
  const wxLanguageInfo* info = wxLocale::FindLanguageInfo(wxString::FromUTF8(language.data(), language.size()));
  auto translations = std::make_unique<wxTranslations>();
  if (info != nullptr) {
    translations->SetLanguage(static_cast<wxLanguage>(info->Language));
    AddToolkitCatalog(*translations);
    UseSystemMessages(language);
  }
  wxTranslations::Set(translations.release());  // the toolkit owns it from here on
}

void UseUserDateForms() {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // The toolkit keeps the user's locale as its own; the C library's
  // categories, which it sets too, go back.
  wxUILocale::UseDefault();
  std::setlocale(LC_ALL, before.c_str());
}

CatalogLanguage SetUpCatalogLanguage(const std::filesystem::path& lang_folder, const char* catalog,
                                     int system_language) {
  return SetUpCatalogLanguage(std::vector<std::filesystem::path>{lang_folder}, catalog, system_language);
}

std::vector<std::filesystem::path> CatalogFolders(const std::filesystem::path& own_lang_folder) {
  std::vector<std::filesystem::path> folders = {own_lang_folder};
  std::error_code error;
  const std::filesystem::path program_folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error) return folders;
  for (const std::filesystem::path& folder :
       {program_folder / "lang", program_folder.parent_path() / "share" / "kelo" / "lang"})
    if (folder != own_lang_folder) folders.push_back(folder);
  return folders;
}

CatalogLanguage SetUpCatalogLanguage(const std::vector<std::filesystem::path>& lang_folders, const char* catalog,
                                     int system_language) {
  CatalogLanguage setup;
  if (!IsGermanLanguage(system_language)) return setup;
  // The toolkit's own complaints would open boxes of their own.
  const wxLogNull quiet;
  setup.locale = std::make_unique<wxLocale>();
  if (!setup.locale->Init(wxLANGUAGE_GERMAN, 0)) {
    setup.locale.reset();
    setup.ok = false;
    return setup;
  }
  for (const std::filesystem::path& folder : lang_folders)
    wxLocale::AddCatalogLookupPathPrefix(wxString::FromUTF8(folder.string()));
  // Added first, so that the program's own wording of a text comes first.
  if (wxTranslations* translations = wxTranslations::Get()) AddToolkitCatalog(*translations);
  if (!setup.locale->AddCatalog(catalog)) {
    setup.locale.reset();
    setup.ok = false;
    return setup;
  }
  setup.code = "DE";
  return setup;
}

}  // namespace kelo::ui
