// The application core's texts (in the program's code page) as the
// window library's and back.
#pragma once

#include <wx/string.h>

#include "platform/atl/cstring.h"
#include "platform/text/code_page.h"

namespace kelo::app {

inline wxString ToWx(const CString& text) {
  return wxString::FromUTF8(kelo::text::AnsiToUtf8(text.str()).c_str());
}
inline CString FromWx(const wxString& text) { return CString(kelo::text::Utf8ToAnsi(text.utf8_string()).c_str()); }

}  // namespace kelo::app
