#include "export/stages/ansi_text_converter.h"

#include <string>
#include <string_view>

namespace kelo::layout {
namespace {

constexpr char16_t kFirstNonAscii = 0x80;

// Whether the ANSI code page writes each ASCII character (apart from the
// terminating zero) as the byte of the same value, all in one text.
bool CodePageKeepsAscii() {
  std::u16string wide;
  std::string narrow;
  for (char16_t c = 1; c < kFirstNonAscii; ++c) {
    wide += c;
    narrow += static_cast<char>(c);
  }
  return std::string_view(CString(wide.c_str()).GetString()) == narrow;
}

}  // namespace

CAnsiTextConverter::CAnsiTextConverter() : ascii_as_is_(CodePageKeepsAscii()) {}

CString CAnsiTextConverter::Convert(LPCWSTR text) const {
  if (!ascii_as_is_ || text == nullptr) return CString(text);
  std::string narrow;
  for (LPCWSTR c = text; *c != 0; ++c) {
    if (*c >= kFirstNonAscii) return CString(text);
    narrow += static_cast<char>(*c);
  }
  return CString(std::string_view(narrow));
}

}  // namespace kelo::layout
