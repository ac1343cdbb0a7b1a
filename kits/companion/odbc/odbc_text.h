// The UTF-8 and UTF-16 forms of the texts that cross ODBC, apart from the
// ODBC headers, whose Windows type names clash with the platform's own.
#pragma once

#include <string>
#include <string_view>

namespace kelo::controller::odbc {

std::u16string OdbcWideText(std::string_view utf8);
std::string OdbcNarrowText(std::u16string_view utf16);

}  // namespace kelo::controller::odbc
