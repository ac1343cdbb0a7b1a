// The shades of the sensor tables against Python's colorsys: the same HSL
// round trip, channels truncated after scaling to 255.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "devices/module_kit/color_ref.h"

namespace {

using kelo::devices::kit::LightenedColour;

// The expected shade, worked out in a python3 process; 17 significant digits carry the double over
// unchanged. Red is the low byte: 0x0000FF at 1/8 rises from lightness 0.5 to 0.5625, green and
// blue reach 31.875 and are cut to 31, giving 0x1F1FFF.
ULONG PythonShade(ULONG rgb, double factor) {
  char arguments[96];
  std::snprintf(arguments, sizeof(arguments), " %lu %.17g", static_cast<unsigned long>(rgb), factor);
  std::string command =
      "/usr/bin/python3 -c 'import colorsys, sys\n"
      "rgb, f = int(sys.argv[1]), float(sys.argv[2])\n"
      "r, g, b = (rgb & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, ((rgb >> 16) & 255) / 255.0\n"
      "h, l, s = colorsys.rgb_to_hls(r, g, b)\n"
      "l = min(l + (1 - l) * f, 1.0)\n"
      "r, g, b = colorsys.hls_to_rgb(h, l, s)\n"
      "c = lambda x: int(min(max(x, 0.0), 1.0) * 255)\n"
      "print(c(r) | c(g) << 8 | c(b) << 16)'" +
      std::string(arguments);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return 0xFFFFFFFF;
  char line[64] = {};
  bool read = std::fgets(line, sizeof(line), pipe) != nullptr;
  int status = pclose(pipe);
  // A failed run answers 0xFFFFFFFF, which no shade from the script can equal, since those fill
  // only the low 24 bits.
  return read && status == 0 ? static_cast<ULONG>(std::stoul(line)) : 0xFFFFFFFF;
}

TEST(ColorRef, ShadesAgreeWithColorsys) {
  const ULONG bases[] = {0x0000FF, 0x0080FF, 0xFF0000, 0x800080, 0x1E69D2, 0x00FF00, 0xC0C0C0, 0x00FFFF};
  // 0.6000000000000001 is 3 * 0.2 in doubles; truncation can turn such a last-digit difference
  // into another channel value.
  const double factors[] = {0, 1.0 / 8, 1.0 / 12, 0.41666666666666663, 1.0 / 3, 0.6000000000000001, 33.0 / 50, 1};
  for (ULONG base : bases) {
    for (double factor : factors) {
      EXPECT_EQ(LightenedColour(base, factor), PythonShade(base, factor)) << std::hex << base << " " << factor;
    }
  }
}

TEST(ColorRef, RoundTripKeepsPureColoursAndWhiteStaysWhite) {
  EXPECT_EQ(LightenedColour(0x0000FF, 0), 0x0000FFu);
  // At factor 1 a channel even slightly below 1.0 would be cut to 254.
  EXPECT_EQ(LightenedColour(0x800080, 1), 0xFFFFFFu);
}

}  // namespace
