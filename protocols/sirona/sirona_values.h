// The values a Sirona device is polled for: each a 16-bit code, asked high
// byte first, and the place of its one-byte answer in the record.
#pragma once

#include <array>

#include "platform/base/wintypes.h"

namespace kelo::sirona {

struct ValueCode {
  WORD code;
  BYTE record_offset;
};

// In the order they are asked. Record offsets 14, 17 to 20 and 28 to 30
// belong to codes the poll does not ask (0x0026, 0x001C to 0x001F, 0x2003
// to 0x2005) and stay zero.
inline constexpr std::array<ValueCode, 14> kValueCodes = {{
    {0x0039, 34},
    {0x0037, 35},
    {0x001A, 15},
    {0x001B, 16},
    {0x0020, 21},
    {0x0021, 22},
    {0x200B, 23},
    {0x200D, 24},
    {0x2000, 25},
    {0x2001, 26},
    {0x2002, 27},
    {0x2053, 31},
    {0x2054, 32},
    {0x2055, 33},
}};

// The check byte of an answer: code high byte + code low byte + value, modulo 256.
inline BYTE AnswerCheckByte(WORD code, BYTE value) {
  return static_cast<BYTE>((code >> 8) + (code & 0xFF) + value);
}

}  // namespace kelo::sirona
