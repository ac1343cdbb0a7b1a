// WinAnsiEncoding, the encoding of the simple fonts of the PDF writer:
// the code page Windows-1252 as a PDF reader maps it to characters.
//
// Codes 0xA0 (no-break space) and 0xAD (soft hyphen) read back as a plain
// space and hyphen, and the five codes 1252 leaves undefined stand for no
// character; text with those characters is written with a composite font.
#pragma once

#include <optional>

#include "platform/base/wintypes.h"

namespace kelo::pdf {

// The character of a code (0x81, 0x8D, 0x8F, 0x90, 0x9D map to
// themselves, as Windows maps them).
ULONG WinAnsiToUnicode(BYTE code);
// The code of a character that a simple font writes and reads back as it
// is; none for any other.
std::optional<BYTE> UnicodeToWinAnsi(ULONG character);

}  // namespace kelo::pdf
