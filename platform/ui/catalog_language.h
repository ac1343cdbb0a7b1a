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
#include <string_view>
#include <vector>

namespace kelo::ui {

struct CatalogLanguage {
  // Holds the translations in force; none for English, whose texts are the
  // program's own and need no system locale.
  std::unique_ptr<wxLocale> locale;
  std::string code = "EN";  // "DE" once the German catalog is loaded
  bool ok = true;           // false when German was asked for and failed
};

bool IsGermanLanguage(int wx_language);

// Has the toolkit's own texts (its stock buttons' labels, the titles and
// texts of its dialogs) follow `language`, an ISO 639-1 code ("de"), from
// the toolkit's standard catalogue, where one is installed; English
// otherwise. The system's dialogs (the file chooser's places and columns)
// read the system's catalogues in that language when the environment's
// messages speak it. Only the locale of messages changes: numbers and
// dates keep the forms the program gives them. For a program that keeps
// its texts in bundles of its own; a catalog program's start below loads
// the toolkit's catalogue with its own.
void UseToolkitLanguage(std::string_view language);

// Has the toolkit's own controls (its date pickers) show and read dates in
// the forms of the user's locale, as the environment names it (LC_ALL,
// else LC_TIME, else LANG); the C locale's forms where it is not
// installed, and the system's calendars (the pickers' pop-ups) name the
// months and weekdays in that locale's words. The C library's locale stays
// as it was, so that no text the program makes, stores or reads changes
// with it. For a program that sets up no toolkit locale of its own; once,
// before its first window and before any calendar is made.
void UseUserDateForms();

// `catalog` names "<lang_folder>/de/<catalog>.mo", taken from the first of
// the folders that holds it (the folders of an earlier set-up are not
// searched again); the program's texts come before the toolkit's standard
// catalogue, which speaks German too where it is installed. The
// toolkit's own complaints are kept quiet: the caller tells of a failure
// once.
CatalogLanguage SetUpCatalogLanguage(const std::vector<std::filesystem::path>& lang_folders, const char* catalog,
                                     int system_language);
CatalogLanguage SetUpCatalogLanguage(const std::filesystem::path& lang_folder, const char* catalog,
                                     int system_language);

// The program's own "lang" folder, then the program folder's (where a
// build tree puts every companion's catalog), then the one the installation
// keeps them in beside kelo's bundles: share/kelo/lang beside the program's
// folder.
std::vector<std::filesystem::path> CatalogFolders(const std::filesystem::path& own_lang_folder);

}  // namespace kelo::ui
