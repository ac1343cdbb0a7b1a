/*
 * Converts text code point by code point between UTF-16 BSTRs and UTF-8 strings, joining surrogate
 * pairs on the way out and splitting them again on the way in.
 */
#include "views/file_list/control/text_convert.h"

#include <wx/string.h>

#include "platform/oleaut/bstr.h"

namespace kelo::views::file_list {

std::string Utf8Of(const OLECHAR* text, unsigned length) {
  std::string out;
  for (unsigned i = 0; i < length; ++i) {
    char32_t c = text[i];
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the increment of i skips
    // the second half.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The length is the BSTR's own, so zero characters inside the text are kept.
std::string Utf8Of(BSTR text) { return text == nullptr ? std::string() : Utf8Of(text, SysStringLen(text)); }

CComBSTR BstrOf(const std::string& utf8) {
  // FromUTF8 gives an empty string for malformed UTF-8, which then becomes an empty BSTR.
  const wxString text = wxString::FromUTF8(utf8);
  std::u16string wide;
  for (wxUniChar c : text) {
    const char32_t code = c.GetValue();
    if (code >= 0x10000) {
      wide += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      wide += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<char16_t>(code);
    }
  }
  return CComBSTR(std::u16string_view(wide));
}

}  // namespace kelo::views::file_list
