/*
 * Turns bytes into hexadecimal digits, the high half first: 0x4F becomes "4f". Both constructors
 * start from an empty hexadecimal string and add their digits through Append, which escapes
 * nothing; digits need no escaping.
 */
#include "export/pdf_writer/pdf_object_string_hexadecimal.h"

#include <vector>

#include "export/pdf_writer/pdf_stream_bytes.h"

namespace kelo::pdf {

using kelo::corelib::CKeloStream;

std::string CPdfObjectStringHexadecimal::Digits(const BYTE* bytes, size_t length) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digits;
  if (bytes == nullptr) return digits;
  digits.reserve(length * 2);
  for (size_t i = 0; i < length; ++i) {
    digits += kHex[bytes[i] >> 4];
    digits += kHex[bytes[i] & 0x0F];
  }
  return digits;
}

CPdfObjectStringHexadecimalFromBinary::CPdfObjectStringHexadecimalFromBinary(const BYTE* bytes, size_t length) {
  Append(Digits(bytes, length));
}

CPdfObjectStringHexadecimalFromStream::CPdfObjectStringHexadecimalFromStream(const CKeloStream& stream) {
  std::vector<BYTE> bytes;
  // A failed read is not reported: the string stays empty and is written as "<>".
  if (ReadWholeStream(stream, bytes)) Append(Digits(bytes.data(), bytes.size()));
}

}  // namespace kelo::pdf
