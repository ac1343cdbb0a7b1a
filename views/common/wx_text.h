// The system's texts are ANSI texts of the process code page; the windows
// show Unicode.
#pragma once

#include <wx/string.h>

#include "platform/atl/cstring.h"
#include "platform/text/code_page.h"

namespace kelo::views {

inline wxString ToWx(const char* text) { return wxString::FromUTF8(kelo::text::AnsiToUtf8(text ? text : "")); }
inline wxString ToWx(const CString& text) { return ToWx(text.GetString()); }
inline CString FromWx(const wxString& text) { return CString(kelo::text::Utf8ToAnsi(text.utf8_string()).c_str()); }

}  // namespace kelo::views
