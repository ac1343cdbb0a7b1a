// The texts of the module's table that name what a device sent: the
// device's text or number only ever takes the place of the placeholder,
// it is never read as a format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::parsers::duerr {

// The table's text of the id, in UTF-8 (the device texts it takes are
// UTF-8 too).
std::string TableText(UINT id);
// The text of the id with its first "%s" replaced by the argument.
std::string TableTextWith(UINT id, std::string_view argument);
// The text of the id with its first "%lu" replaced by the number.
std::string TableTextWith(UINT id, std::int64_t number);

}  // namespace kelo::parsers::duerr
