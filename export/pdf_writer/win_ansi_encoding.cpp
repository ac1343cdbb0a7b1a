/*
 * Maps single bytes to characters and back through one 32-entry table for the codes 0x80 to 0x9F
 * and plain identity elsewhere. The way back is narrower: a code that would not read back
 * unchanged is refused, so the two functions are not full inverses.
 */
#include "export/pdf_writer/win_ansi_encoding.h"

namespace kelo::pdf {
namespace {

// Codes 0x80 to 0x9F; the others are the characters of the same number.
constexpr USHORT kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool ReadsBackAsItIs(BYTE code) {
  switch (code) {
    case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D: case 0xA0: case 0xAD:
      return false;
    default:
      return true;
  }
}

}  // namespace

ULONG WinAnsiToUnicode(BYTE code) { return code >= 0x80 && code <= 0x9F ? kHighControls[code - 0x80] : code; }

std::optional<BYTE> UnicodeToWinAnsi(ULONG character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    const auto code = static_cast<BYTE>(character);
    return ReadsBackAsItIs(code) ? std::optional<BYTE>(code) : std::nullopt;
  }
  // 0x20AC matches at index 0 and gives 0x80; 0x0081 matches at index 1 but is refused, so the
  // search runs out.
  for (int i = 0; i < 32; ++i) {
    const auto code = static_cast<BYTE>(0x80 + i);
    if (kHighControls[i] == character && ReadsBackAsItIs(code)) return code;
  }
  return std::nullopt;
}

}  // namespace kelo::pdf
