// The colour pop-up's palette: 40 named colours shown 8 to a row, in this
// order. The property view's pop-up names the same colours with its own
// texts (kOptionTreeColourNames).
#pragma once

#include <array>
#include <cstdint>

namespace kelo::views::colour {

// RGB with red in the low byte; kDefaultColour stands for the default.
using Colour = std::uint32_t;
inline constexpr Colour kDefaultColour = 0xFF000000;

struct PaletteEntry {
  Colour colour;
  const char* name;
};

inline constexpr int kPaletteSize = 40;
inline constexpr int kPaletteColumns = 8;
inline constexpr int kPaletteRows = (kPaletteSize + kPaletteColumns - 1) / kPaletteColumns;

extern const std::array<PaletteEntry, kPaletteSize> kPalette;
extern const std::array<const char*, kPaletteSize> kOptionTreeColourNames;

}  // namespace kelo::views::colour
