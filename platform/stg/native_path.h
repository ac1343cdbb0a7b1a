// File names cross to the system as UTF-8; ill-formed UTF-16 becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace kelo::stg {

std::string NativePath(std::u16string_view path);
std::u16string PathFromNative(std::string_view path);

}  // namespace kelo::stg
