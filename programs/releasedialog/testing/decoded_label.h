// What a scanner reads from a label's bar code: the label program's symbol
// of the digits drawn as a picture (in the test program's own folder, a
// copy left in the screenshot folder) and read back by zbarimg.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "kits/companion/label/bar_code.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::release::testing {

// zbarimg's text, or the encoder's error when nothing could be drawn.
inline std::string DecodedLabel(const std::string& digits, const std::string& stem) {
  const label::BarCodeSymbol symbol = label::EncodeBarCode(label::Symbology::kCode128, label::Code128Content(digits));
  if (symbol.modules.empty()) return symbol.error;
  constexpr int kModule = 3, kQuiet = 30, kHeight = 80;
  const int width = static_cast<int>(symbol.modules.size()) * kModule + 2 * kQuiet;
  std::string picture = "P5\n" + std::to_string(width) + " " + std::to_string(kHeight) + "\n255\n";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < width; ++x) {
      const int module = (x - kQuiet) / kModule;
      const bool dark = x >= kQuiet && module < static_cast<int>(symbol.modules.size()) && symbol.modules[module];
      picture += static_cast<char>(dark ? 0 : 255);
    }
  const std::filesystem::path file = kelo::ui::testing::PrivateFolder() / (stem + ".pgm");
  std::ofstream(file, std::ios::binary) << picture;
  kelo::ui::testing::KeepScreenshot(file);
  std::string text =
      kelo::sys::testing::RunCommand("zbarimg --quiet --raw '" + file.string() + "' 2>/dev/null | tail -n 1").output;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace kelo::release::testing
