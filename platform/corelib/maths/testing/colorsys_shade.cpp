/*
 * Runs a short Python script through the shell, passes it the colour and factor as arguments and
 * reads the shade back from its output.
 */
#include "platform/corelib/maths/testing/colorsys_shade.h"

#include <cstdio>
#include <string>

namespace kelo::maths::testing {

ULONG ColorsysShade(ULONG rgb, double factor) {
  char arguments[96];
  // Seventeen significant digits carry a double to Python without loss.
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
  // A shade has at most 24 bits, so 0xFFFFFFFF cannot be mistaken for one. Output counts only when
  // the process also ended with status 0.
  return read && status == 0 ? static_cast<ULONG>(std::stoul(line)) : 0xFFFFFFFF;
}

}  // namespace kelo::maths::testing
