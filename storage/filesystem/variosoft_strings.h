// The texts that name and format the properties made from a documentation
// file, by string id.
#pragma once

#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::filesystem::vario {

// The text of a string id; empty for an id the table does not hold.
std::u16string_view StringText(UINT id);

}  // namespace kelo::filesystem::vario
