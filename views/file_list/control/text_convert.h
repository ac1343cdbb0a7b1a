// Texts across the control interfaces: BSTRs (UTF-16) to and from the
// UTF-8 the cache keeps.
#pragma once

#include <string>

#include "platform/atl/ccombstr.h"

namespace kelo::views::file_list {

std::string Utf8Of(const OLECHAR* text, unsigned length);
// Empty for a null BSTR.
std::string Utf8Of(BSTR text);
CComBSTR BstrOf(const std::string& utf8);

}  // namespace kelo::views::file_list
