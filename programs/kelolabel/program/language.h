// The user interface's language: the starter's language code picks a
// locale, and the program's own catalog "kelolabel" below its folder's
// "Kelolabel/lang" gives the texts of that language. The texts in the code
// are the catalog's keys, so without a catalog they show as they stand.
#pragma once

#include <wx/intl.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kelo::label {

inline constexpr char kCatalogName[] = "kelolabel";

// The locale of the code ("DE", "FR", ...); none for English, for a locale
// the system lacks and for a catalog that is missing or unreadable.
std::unique_ptr<wxLocale> SetUpLanguage(const std::string& code, const std::filesystem::path& program_folder);

// The catalog's text for the key, as UTF-8; the key itself without one.
std::string Translated(const std::string& key);

}  // namespace kelo::label
