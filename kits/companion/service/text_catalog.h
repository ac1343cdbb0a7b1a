// The controller's language catalog "kelosvr": the controller writes its
// user-visible and log texts in English and asks the catalog of the loaded
// language for each; a text the catalog lacks stays English. Protocol words,
// file names and the audit source are never passed through it.
//
// The catalog ships as the language bundles do (resources/lang/<xxx>/,
// installed as share/kelo/lang): one file "kelosvr.txt" per language, UTF-8,
// one text per line as "English<TAB>translation", with "\n", "\t" and "\\"
// standing for a line feed, a tab and a backslash; empty lines and lines
// beginning with "#" are skipped. A catalog is all or nothing: a file that is
// missing, too large, not UTF-8 or malformed, or that gives a text twice,
// loads nothing and leaves the texts English.
//
// Thread safe: texts may be asked from any thread.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::controller {

inline constexpr char kCatalogFile[] = "kelosvr.txt";
inline constexpr std::size_t kMaxCatalogBytes = 1024 * 1024;

// The bundle folder of a language code: "deu" for "DE", "eng" for any other.
std::string CatalogFolder(std::string_view language_code);

// Loads the catalog of the language from the first of the folders that
// holds one (each a "lang" folder with the bundles below it), replacing the
// one loaded. False, with the reason, when none is found or the first found
// is refused; the texts are English then.
bool LoadCatalog(const std::vector<std::filesystem::path>& lang_folders, std::string_view language_code,
                 std::string* error);
void UnloadCatalog();

// The loaded catalog's text for `english`, else `english` itself.
std::string Tr(std::string_view english);
// Tr of a text whose "%s" stand, in turn, for the arguments.
std::string TrFormat(std::string_view english, std::initializer_list<std::string_view> arguments);

}  // namespace kelo::controller
