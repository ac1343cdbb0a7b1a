#include "platform/ui/catalog_language.h"

#include <wx/log.h>

namespace kelo::ui {

// Every regional variant of German: the toolkit names the language of
// de_DE "German (Germany)", apart from plain German, and has variants the
// system's locales name besides (de_IT).
bool IsGermanLanguage(int wx_language) {
  const wxLanguageInfo* info = wxLocale::GetLanguageInfo(wx_language);
  if (info == nullptr) return false;
  const wxString name = info->CanonicalName;
  return name == "de" || name.StartsWith("de_");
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
  if (!setup.locale->AddCatalog(catalog)) {
    setup.locale.reset();
    setup.ok = false;
    return setup;
  }
  setup.code = "DE";
  return setup;
}

}  // namespace kelo::ui
