// The texts of the field definition dialogs by string id: the language
// bundle answers first, the plain built-in wording of this folder otherwise.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::dialogs {

inline constexpr UINT kTextUserFieldCaption = 16000;
inline constexpr UINT kTextRoutineTestCaption = 16100;

CString LoadFieldText(UINT id);
// The ids of the built-in texts (the language bundles carry them too).
std::vector<UINT> FieldTextIds();

}  // namespace kelo::dialogs
