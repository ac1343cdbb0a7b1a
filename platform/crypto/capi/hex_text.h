// Bytes as upper-case hexadecimal text: two digits a byte, with a blank
// before each byte whose index is a non-zero multiple of the interval (0
// or 0xFFFFFFFF: no blanks).
#pragma once

#include <span>
#include <string>

#include "platform/base/wintypes.h"

namespace kelo::crypto {

std::string HexText(std::span<const BYTE> bytes, UINT interval = 0);

}  // namespace kelo::crypto
