// Private to the library: file names between UTF-16 and the UTF-8 of the
// file system, and the copy of a result into a caller's buffer.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace kelo::sys::detail {

std::string PathToUtf8(const char16_t* text);
std::u16string PathToUtf16(const std::string& text);

}  // namespace kelo::sys::detail
