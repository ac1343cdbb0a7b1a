#include "platform/ui/catalog_language.h"

#include <wx/log.h>

namespace kelo::ui {

bool IsGermanLanguage(int wx_language) {
  switch (wx_language) {
    case wxLANGUAGE_GERMAN:
    case wxLANGUAGE_GERMAN_AUSTRIAN:
    case wxLANGUAGE_GERMAN_BELGIUM:
    case wxLANGUAGE_GERMAN_LIECHTENSTEIN:
    case wxLANGUAGE_GERMAN_LUXEMBOURG:
    case wxLANGUAGE_GERMAN_SWISS:
      return true;
    default:
      return false;
  }
}

CatalogLanguage SetUpCatalogLanguage(const std::filesystem::path& lang_folder, const char* catalog,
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
  wxLocale::AddCatalogLookupPathPrefix(wxString::FromUTF8(lang_folder.string()));
  if (!setup.locale->AddCatalog(catalog)) {
    setup.locale.reset();
    setup.ok = false;
    return setup;
  }
  setup.code = "DE";
  return setup;
}

}  // namespace kelo::ui
