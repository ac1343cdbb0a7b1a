/*
 * Chooses between a literal string and UTF-16 in hexadecimal by looking at the bytes of the text.
 */
#include "export/pdf_writer/pdf_object_string_text.h"

#include <algorithm>
#include <string>

#include "export/pdf_writer/pdf_object_string_hexadecimal.h"
#include "platform/text/code_page.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CPdfObjectString> MakeTextString(std::string_view ansi) {
  // A byte above 127 fails the first test where char is signed and the second where it is
  // unsigned. Empty text counts as plain.
  const bool plain = std::all_of(ansi.begin(), ansi.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  if (plain) return MakeManaged<CPdfObjectString>(ansi, true);
  std::string big_endian = "\xFE\xFF";
  // High byte first: U+20AC adds 0x20, then 0xAC.
  for (const char16_t unit : kelo::text::ToUtf16(ansi)) {
    big_endian += static_cast<char>(unit >> 8);
    big_endian += static_cast<char>(unit & 0xFF);
  }
  return MakeManaged<CPdfObjectStringHexadecimalFromBinary>(reinterpret_cast<const BYTE*>(big_endian.data()),
                                                   big_endian.size());
}

}  // namespace kelo::pdf
