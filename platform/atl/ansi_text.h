// The library's window on the process ANSI code page: conversions to and
// from UTF-16 and the page's case table. Internal to the library.
#pragma once

#include <string>
#include <string_view>

namespace kelo::atl::detail {

std::u16string AnsiToUtf16(std::string_view text);
// Characters the page lacks become the page's default replacement.
std::string Utf16ToAnsi(std::u16string_view text);
char AnsiUpper(char ch);
char AnsiLower(char ch);

}  // namespace kelo::atl::detail
