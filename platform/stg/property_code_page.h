// Texts of property sets between their stored code page and the forms held
// in memory (UTF-16, and the process ANSI code page for VT_LPSTR).
#pragma once

#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::stg::detail {

constexpr UINT kCodePageUnicode = 1200;

UINT PropAnsiCodePage();
bool IsSupportedCodePage(UINT codePage);
// Both fail only for a code page that cannot be converted.
bool PropBytesToWide(UINT codePage, std::string_view bytes, std::u16string& out);
bool PropWideToBytes(UINT codePage, std::u16string_view text, std::string& out);
// True when the text comes back unchanged from the code page.
bool IsLosslessInCodePage(UINT codePage, std::u16string_view text);

}  // namespace kelo::stg::detail
