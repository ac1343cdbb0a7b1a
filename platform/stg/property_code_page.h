// Texts of property sets between their stored code page and the forms held
// in memory: UTF-16 for names and VT_BSTR; for VT_LPSTR the set's narrow
// page (below), so that a text keeps its bytes however the process ANSI code
// page differs from the set's.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::stg::detail {

constexpr UINT kCodePageUnicode = 1200;
constexpr UINT kCodePageUtf8 = 65001;

// The page a new ANSI set is written in and names in its code-page
// property: the process ANSI page, which the programs set to the
// installation's at their start (platform/registry/ansi_code_page_setting.h).
UINT PropAnsiCodePage();
// The page a set's VT_LPSTR texts are held in: its code page, or UTF-8 for
// a Unicode set, which stores them as UTF-16.
inline UINT NarrowCodePage(UINT codePage) { return codePage == kCodePageUnicode ? kCodePageUtf8 : codePage; }
bool IsSupportedCodePage(UINT codePage);
// Both fail only for a code page that cannot be converted.
bool PropBytesToWide(UINT codePage, std::string_view bytes, std::u16string& out);
bool PropWideToBytes(UINT codePage, std::u16string_view text, std::string& out);
// True when the text comes back unchanged from the code page.
bool IsLosslessInCodePage(UINT codePage, std::u16string_view text);

}  // namespace kelo::stg::detail
