// The texts of the user administration by string id: the language bundle
// answers first (LoadDialogText), the plain built-in wording of this folder
// otherwise. The page titles are asked by their template ids.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::dialogs {

// Empty for an id neither knows.
CString LoadUserAdministrationText(UINT id);
// The ids that have a built-in text, which the language bundles carry as
// well: the built-in wording only stands in when no bundle is loaded.
std::vector<UINT> UserAdministrationTextIds();
// The text id for a result of the user engine's validation of a list
// (duplicate, in use, empty name); 0 for none.
UINT ValidationTextId(ULONG result);

}  // namespace kelo::dialogs
