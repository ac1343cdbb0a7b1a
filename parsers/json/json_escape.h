// What the escapes of JSON strings stand for. Both readers write a \u
// escape this one way: the character in the code page the text is
// read in (the installation's ANSI page unless the owner says otherwise),
// and kReplacementCharacter for what the page cannot hold: the code point
// 0 (a string is kept whole, never cut), a lone surrogate, a character the
// page lacks.
#pragma once

#include <cstddef>

#include "platform/base/wintypes.h"

namespace kelo::parsers::json {

// The longest output of EncodeCodePoint.
inline constexpr std::size_t kMaxCodePointBytes = 4;

inline bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
inline unsigned CombineSurrogates(unsigned high, unsigned low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The value of a hexadecimal digit, or -1.
int HexDigitValue(char c);
// The character a backslash and `escaped` stand for (quote, slash,
// backslash, b, f, n, r, t), or 0 for anything else (\u included).
char SimpleEscape(char escaped);

// Writes the bytes of `code_point` (a scalar value up to 0x10FFFF, or a
// surrogate, which is replaced) in `code_page` to `out` (room for
// kMaxCodePointBytes) and answers how many it wrote (at least 1).
std::size_t EncodeCodePoint(unsigned code_point, UINT code_page, char* out);

}  // namespace kelo::parsers::json
