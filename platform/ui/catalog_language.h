// The language of a companion program: German, from the program's catalog
// below its "lang" folder, when the system language is German or one of
// its regional variants; English otherwise, or when the catalog cannot be
// loaded. The programs keep their texts in English and ask the catalog for
// each as it is shown.
#pragma once

#include <wx/intl.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kelo::ui {

struct CatalogLanguage {
  // Holds the translations in force; none for English, whose texts are the
  // program's own and need no system locale.
  std::unique_ptr<wxLocale> locale;
  std::string code = "EN";  // "DE" once the German catalog is loaded
  bool ok = true;           // false when German was asked for and failed
};

bool IsGermanLanguage(int wx_language);

// `catalog` names "<lang_folder>/de/<catalog>.mo". The toolkit's own
// complaints are kept quiet: the caller tells of a failure once.
CatalogLanguage SetUpCatalogLanguage(const std::filesystem::path& lang_folder, const char* catalog,
                                     int system_language);

}  // namespace kelo::ui
