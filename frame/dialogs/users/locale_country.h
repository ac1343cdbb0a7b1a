// The country a new company is most likely in: the territory of the
// user's locale (LC_ALL, else LANG: "de_DE.UTF-8" is Germany), as the
// position of its entry in the company's country list, whose entries end
// in their two-letter code ("Germany (DE)").
#pragma once

#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::dialogs {

// The locale's two-letter territory in capitals; empty when the locale
// names none ("C", "POSIX", "en").
std::string LocaleTerritory();

// The position of the code's entry in the list (entries separated by line
// feeds, the first one empty); 0 when the list has no entry of that code.
ULONG CountryIndexOf(const CString& choices, const std::string& code);

}  // namespace kelo::dialogs
