// The German national variant of the 7-bit character set that printers
// speak: the bracket and brace positions carry umlauts, the at sign the
// section sign and the grave accent an apostrophe. Every other byte,
// "#", "$" and "^" among them, has no national meaning.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::parsers {

// The code-page-1252 byte of a national character in *out; false (and *out
// untouched) for a byte without a national meaning.
inline bool TranslateGermanNationalChar(BYTE byte, BYTE& out) {
  struct Pair {
    BYTE national;
    BYTE ansi;
  };
  static constexpr Pair kPairs[] = {
      {'@', 0xA7}, {'[', 0xC4}, {'\\', 0xD6}, {']', 0xDC}, {'{', 0xE4},
      {'|', 0xF6}, {'}', 0xFC}, {'~', 0xDF}, {0x60, 0x27},
  };
  for (const Pair& pair : kPairs) {
    if (pair.national == byte) {
      out = pair.ansi;
      return true;
    }
  }
  return false;
}

}  // namespace kelo::parsers
