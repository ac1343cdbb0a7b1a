/*
 * Converts property-set texts between a code page and UTF-16. Both converters call the
 * system-style function twice, first to learn the length and then to fill the resized string.
 */
#include "platform/stg/property_code_page.h"

#include "platform/text/code_page.h"

namespace kelo::stg::detail {

UINT PropAnsiCodePage() { return GetACP(); }

bool IsSupportedCodePage(UINT codePage) {
  // The UTF-16 page is accepted on its own, as its texts are stored as units and need no
  // conversion.
  return codePage == kCodePageUnicode || IsValidCodePage(codePage);
}

bool PropBytesToWide(UINT codePage, std::string_view bytes, std::u16string& out) {
  out.clear();
  // The conversion calls treat a length of 0 as an error, so an empty text is answered here by
  // whether the page is supported.
  if (bytes.empty()) return IsSupportedCodePage(codePage);
  int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<std::size_t>(n));
  return MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n) == n;
}

bool PropWideToBytes(UINT codePage, std::u16string_view text, std::string& out) {
  out.clear();
  if (text.empty()) return IsSupportedCodePage(codePage);
  int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  if (n <= 0) return false;
  out.resize(static_cast<std::size_t>(n));
  return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                             nullptr, nullptr) == n;
}

bool IsLosslessInCodePage(UINT codePage, std::u16string_view text) {
  if (codePage == kCodePageUnicode) return true;
  // A round trip shows what was lost: a Greek omega sent through page 1252 comes back different,
  // so the answer is false.
  std::string bytes;
  std::u16string back;
  return PropWideToBytes(codePage, text, bytes) && PropBytesToWide(codePage, bytes, back) && back == text;
}

}  // namespace kelo::stg::detail
