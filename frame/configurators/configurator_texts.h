// The task texts of the configurators by string id: the language bundle's
// text first, else the built-in wording of configurator_texts.cpp, so a
// task writes a plain line even without a bundle.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::configurators {

// Empty for an id nobody knows.
CString LoadConfiguratorText(UINT id);
// The ids with a built-in text; the language bundles carry each of them.
std::vector<UINT> ConfiguratorTextIds();

}  // namespace kelo::configurators
