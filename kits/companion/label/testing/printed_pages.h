// What a printer got, turned back into pictures a scanner reads: each
// label picture of a raw print stream written as a PBM file (in the test
// program's own folder, a copy in the screenshot folder), and zbarimg's
// reading of such a file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::label::testing {

struct PrintedPicture {
  int per_row = 0;
  int height = 0;
  std::string bytes;
};

inline int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// Each picture that `read` finds where `marker` stands, written as a PBM
// file named after `stem`; none when one cannot be read.
inline std::vector<std::string> PicturesAsPbm(
    const std::string& stream, const char* marker, const std::string& stem,
    const std::function<std::optional<PrintedPicture>(const char*)>& read) {
  std::vector<std::string> files;
  for (std::size_t at = stream.find(marker); at != std::string::npos; at = stream.find(marker, at + 1)) {
    const std::optional<PrintedPicture> picture = read(stream.c_str() + at);
    if (!picture) return {};
    const std::filesystem::path file = ui::testing::PrivateFolder() / (stem + std::to_string(files.size()) + ".pbm");
    std::ofstream(file, std::ios::binary) << "P4\n" << picture->per_row * 8 << " " << picture->height << "\n"
                                          << picture->bytes;
    ui::testing::KeepScreenshot(file);
    files.push_back(file.string());
  }
  return files;
}

// The ^GFA pictures of a ZPL stream, one a page.
inline std::vector<std::string> PagesAsPbm(const std::string& zpl, const std::string& stem) {
  return PicturesAsPbm(zpl, "^GFA,", stem, [](const char* at) -> std::optional<PrintedPicture> {
    int total = 0;
    int same = 0;
    PrintedPicture picture;
    int read = 0;
    if (std::sscanf(at, "^GFA,%d,%d,%d,%n", &total, &same, &picture.per_row, &read) != 3 || picture.per_row == 0)
      return std::nullopt;
    picture.height = total / picture.per_row;
    for (int i = 0; i < total; ++i)
      picture.bytes += static_cast<char>(HexValue(at[read + 2 * i]) << 4 | HexValue(at[read + 2 * i + 1]));
    return picture;
  });
}

// zbarimg's last reading of the file, with its line end; `lines`
// "-Sx-density=0" scans along rows only, "-Sy-density=0" along columns.
inline std::string Scan(const std::string& file, const std::string& lines = "") {
  return sys::testing::RunCommand("zbarimg --quiet --raw " + lines + " '" + file + "' 2>/dev/null | tail -n 1").output;
}

}  // namespace kelo::label::testing
