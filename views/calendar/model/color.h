// Calendar colours are plain 32-bit ARGB values: alpha in the top byte
// (0xFF opaque), then red, green and blue.
#pragma once

#include <cstdint>

namespace kelo::calendar {

using Argb = uint32_t;

class CCalendarColor {
 public:
  static constexpr Argb kOpaqueBlack = 0xFF000000;
  static constexpr Argb kOpaqueWhite = 0xFFFFFFFF;

  // "#RRGGBB" or "RRGGBB"; parts that are missing or have no hexadecimal
  // digits read as 0, so the result is always opaque. A missing text gives
  // 0 (transparent black).
  static Argb Parse(const char* text);
  // The opaque colour of a platform colour value 0x00BBGGRR (red in the
  // low byte), as the desktop's scheme reports its colours.
  static constexpr Argb FromColorRef(uint32_t colour_ref) {
    return kOpaqueBlack | ((colour_ref & 0xFFu) << 16) | (colour_ref & 0xFF00u) |
           ((colour_ref >> 16) & 0xFFu);
  }
  static constexpr Argb WithAlpha(uint8_t alpha, Argb colour) {
    return (colour & 0x00FFFFFFu) | (static_cast<Argb>(alpha) << 24);
  }
};

}  // namespace kelo::calendar
