// Hexadecimal strings: CPdfObjectStringHexadecimal holds digits as given;
// the two derived classes make them, two lowercase digits per byte in byte
// order, from bytes or from the whole content of a storage stream.
#pragma once

#include <string_view>

#include "platform/corelib/storage_client/kelo_stream.h"
#include "export/pdf_writer/pdf_object_string.h"

namespace kelo::pdf {

class CPdfObjectStringHexadecimal : public CPdfObjectString {
 public:
  CPdfObjectStringHexadecimal() : CPdfObjectString(false) {}
  explicit CPdfObjectStringHexadecimal(std::string_view digits) : CPdfObjectString(digits, false) {}

  // Two lowercase digits per byte; empty for null bytes.
  static std::string Digits(const BYTE* bytes, size_t length);
};

class CPdfObjectStringHexadecimalFromBinary : public CPdfObjectStringHexadecimal {
 public:
  CPdfObjectStringHexadecimalFromBinary(const BYTE* bytes, size_t length);
};

// Empty when the stream is not valid or cannot be read whole.
class CPdfObjectStringHexadecimalFromStream : public CPdfObjectStringHexadecimal {
 public:
  explicit CPdfObjectStringHexadecimalFromStream(const kelo::corelib::CKeloStream& stream);
};

}  // namespace kelo::pdf
