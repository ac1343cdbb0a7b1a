// The security engine's texts, from its string table (security_ids.h).
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::security {

CString SecurityText(UINT id);

}  // namespace kelo::security
