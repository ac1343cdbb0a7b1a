// The user engine's texts: its string table and its store manager, which
// names, formats and masks the properties of the user file's sections and
// of the permission and audit objects.
#pragma once

#include "platform/atl/cstring.h"

namespace kelo::user {

// Installs the module's store manager once; true when it is in place.
bool InstallUserStoreManager();

// The choices of the company's country: an empty entry, then every country
// text in order, each followed by a line feed.
CString CountryChoices();

}  // namespace kelo::user
