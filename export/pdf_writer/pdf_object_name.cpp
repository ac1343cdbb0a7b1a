/*
 * Writes a name as a solidus and its text, escaping the bytes that are not regular: "A B" becomes
 * "/A#20B".
 */
#include "export/pdf_writer/pdf_object_name.h"

#include <cstring>

namespace kelo::pdf {
namespace {

bool IsRegular(unsigned char c) { return c > 0x20 && c < 0x7F && std::strchr("()<>[]{}/%#", c) == nullptr; }

}  // namespace

bool CPdfObjectName::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr) return false;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string written = "/";
  for (const char byte : text_) {
    // Made unsigned so that the shift below stays within kHex: 0xE9 gives 14 and 9, written "#E9".
    const auto c = static_cast<unsigned char>(byte);
    if (c == 0) return false;
    if (IsRegular(c)) {
      written += byte;
    } else {
      written += '#';
      written += kHex[c >> 4];
      written += kHex[c & 0x0F];
    }
  }
  return spout->WriteString(written.c_str());
}

}  // namespace kelo::pdf
