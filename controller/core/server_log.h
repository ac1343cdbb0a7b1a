// "svr.log" in the data folder: one line per entry, opened and closed for
// each. At 1000 lines the file becomes "svr.log.1" (the one previous file
// kept, an older one replaced) and a new one begins.
//
// No caller hands it a secret: the account texts of the web service never
// enter a log line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kelo::controller {

class CServerLog {
 public:
  static constexpr std::size_t kMaxLines = 1000;

  explicit CServerLog(std::filesystem::path path);

  // Creates the file when missing; false when it cannot be made.
  bool Create();
  // Appends the text without its last line break; false when the file
  // cannot be written (the line is then lost, as the caller cannot help it).
  bool Append(std::string_view text);
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path PreviousPath() const;

 private:
  std::size_t CountLines() const;

  std::filesystem::path path_;
  std::size_t lines_ = 0;
  bool counted_ = false;
};

}  // namespace kelo::controller
