// CBase64: the Base64 coding of RFC 4648 (alphabet A-Z, a-z, 0-9, "+", "/",
// "=" padding, no line breaks), for data blocks that carry bytes as text and
// for the device reports that arrive that way.
//
// Decoding refuses what is not Base64 instead of turning it into arbitrary
// bytes: a text whose length is no multiple of 4, a character outside the
// alphabet, or padding anywhere but in the last two places of the last
// group. A refused text leaves the caller's bytes as they were.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CBase64 {
 public:
  // The bytes a text of that length decodes to at most: (length / 4) x 3,
  // or -1 when the length is no multiple of 4 (such a text is not decoded).
  static long GetDecodedLength(std::size_t length);
  // Appends the decoded bytes to *bytes and answers true; false (and
  // nothing appended) when the text is not Base64. No characters give no
  // bytes. The padding adds no bytes: a last group ending in "=" gives 2,
  // one ending in "==" gives 1.
  static bool Decode(const char* text, std::size_t length, std::vector<BYTE>* bytes);

  // ((count + 2) / 3) x 4.
  static std::size_t GetEncodedLength(std::size_t count);
  // Empty for no bytes.
  static std::string Encode(const void* bytes, std::size_t count);
};

}  // namespace kelo::corelib
