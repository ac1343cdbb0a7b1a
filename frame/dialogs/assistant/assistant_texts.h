// The texts of the set-up assistant by string id: the language bundle
// answers first, the plain built-in wording of this folder otherwise.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::dialogs::assistant {

CString LoadAssistantText(UINT id);
// The ids of the built-in texts (the language bundles carry them too).
std::vector<UINT> AssistantTextIds();

}  // namespace kelo::dialogs::assistant
