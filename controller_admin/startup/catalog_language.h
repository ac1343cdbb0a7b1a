// The language of the administration tools: German, from the tool's
// catalog below the program folder's "lang", when the system language is
// German or one of its regional variants; English otherwise, or when the
// catalog cannot be loaded. The tools keep their texts in English and ask
// the catalog for each as it is shown.
#pragma once

#include <wx/intl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kelo::controller_admin {

struct CatalogLanguage {
  std::unique_ptr<wxLocale> locale;  // none for English
  std::string code = "EN";           // "DE" once the German catalog is loaded
  bool ok = true;                    // false when German was asked for and failed
};

bool IsGermanLanguage(int wx_language);

// `catalog` names "<lang_folder>/de/<catalog>.mo".
CatalogLanguage SetUpCatalogLanguage(const std::filesystem::path& lang_folder, const char* catalog,
                                     int system_language);

// The loaded catalog's text for `english`, else `english`.
std::string TrText(std::string_view english);

}  // namespace kelo::controller_admin
