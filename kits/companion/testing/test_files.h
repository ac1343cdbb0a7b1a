// Files the release dialog's tests read back: a whole file, and the text
// of every file below a folder (the logs of a run, to look for what must
// never be written there).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace kelo::release::testing {

// Empty when the file cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty when the folder does not exist.
inline std::string TextBelow(const std::filesystem::path& folder) {
  std::string text;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
    if (entry.is_regular_file()) text += ReadWholeFile(entry.path());
  return text;
}

}  // namespace kelo::release::testing
