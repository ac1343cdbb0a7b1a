// FuzzInputFile: the bytes of one fuzz input as a file, for readers that
// take a path. Each name is one file in a folder of the process's own,
// rewritten for every input and removed with the folder when the program
// ends. Header-only: fuzz targets link no test libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::sys::testing {

class FuzzInputFile {
 public:
  // The file's path after writing the bytes into it whole.
  static std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = Path(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
  }
  // A path in the process's folder, for what a reader writes beside its input.
  static std::string Path(const std::string& name) { return (Folder() / name).string(); }

 private:
  static const TempFolder& Folder() {
    static const TempFolder folder("kelo_fuzz");
    return folder;
  }
};

}  // namespace kelo::sys::testing
