// CEndian: byte order of the big-endian payloads (Modbus registers and
// headers, length fields). Stateless; every helper is static.
#pragma once

#include <cstring>

#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CEndian {
 public:
  virtual ~CEndian() = default;

  // Reverses the value at the pointer in place for widths 2, 4 and 8; any
  // other width leaves the bytes as they are.
  static void Swap(void* value, int width) {
    if (value == nullptr || (width != 2 && width != 4 && width != 8)) return;
    BYTE* bytes = static_cast<BYTE*>(value);
    for (int i = 0, j = width - 1; i < j; ++i, --j) {
      BYTE t = bytes[i];
      bytes[i] = bytes[j];
      bytes[j] = t;
    }
  }
  static WORD Swap16(WORD value) { return static_cast<WORD>((value << 8) | (value >> 8)); }
  static DWORD Swap32(DWORD value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
  }
  static float SwapFloat(float value) {
    Swap(&value, 4);
    return value;
  }
  static void SwapInPlace16(void* value) { Swap(value, 2); }
  static void SwapInPlace32(void* value) { Swap(value, 4); }
  static void SwapInPlaceFloat(float* value) { Swap(value, 4); }
  static BYTE Swap8(BYTE value) { return value; }
};

}  // namespace kelo::corelib
