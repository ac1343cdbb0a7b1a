// UTF-8 and UTF-16 for the library's own texts (paths, ProgIDs, registry
// names). Ill-formed input becomes U+FFFD; nothing here is locale dependent.
#pragma once

#include <string>
#include <string_view>

namespace kelo::com::detail {

std::u16string Utf8To16(std::string_view s);
std::string Utf16To8(std::u16string_view s);

}  // namespace kelo::com::detail
