/*
 * Appends batches of lines to a file that is opened on first need and kept open until the path
 * changes, a write fails or the object goes.
 */
#include "views/message/message_log.h"

#include <filesystem>
#include <system_error>

#include "platform/text/code_page.h"

namespace kelo::views::message {

CMessageLog::~CMessageLog() { Close(); }

void CMessageLog::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void CMessageLog::SetPath(const std::string& path) {
  if (path == path_) return;
  Close();
  path_ = path;
}

bool CMessageLog::Append(const std::vector<std::string>& lines) {
  if (path_.empty() || lines.empty()) return true;
  if (!file_) {
    const std::filesystem::path path(path_);
    std::error_code ignored;
    // An error here needs no handling, as the open below then fails.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) return false;
  }
  bool written = true;
  for (const std::string& line : lines) {
    const std::string text = kelo::text::AnsiToUtf8(line);
    // The old result comes last, so later lines are still tried after a failure.
    written =
        std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fputs("\r\n", file_) >= 0 && written;
  }
  written = std::fflush(file_) == 0 && written;
  // Closed, so that the next batch opens the file afresh.
  if (!written) Close();
  return written;
}

}  // namespace kelo::views::message
