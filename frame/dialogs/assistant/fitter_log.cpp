/*
 * Cuts text that arrives in pieces into lines, stamps each with the time and appends them to a
 * file. Append gathers characters in pending_ until a newline ends the line; Flush sends off an
 * unfinished one. Both end in WriteLines, which reports success when there is no path or nothing
 * to write.
 */
#include "frame/dialogs/assistant/fitter_log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/atl/coledatetime.h"
#include "platform/oleaut/locale.h"

namespace kelo::dialogs::assistant {
namespace {

std::string TimeStamp() {
  const CString now = COleDateTime::GetCurrentTime().Format(0, kelo::oleaut::GetDisplayLocale());
  return "[" + now.str() + "]\t";
}

}  // namespace

bool CFitterLog::Append(const std::string& text) {
  std::string lines;
  for (const char c : text) {
    if (c == '\r' || c == '\0') continue;
    if (c != '\n') {
      pending_ += c;
      continue;
    }
    // Blank lines set the views' paragraphs apart; the log has no use for them.
    if (!pending_.empty()) lines += TimeStamp() + pending_ + "\r\n";
    pending_.clear();
  }
  return WriteLines(lines);
}

bool CFitterLog::Flush() {
  if (pending_.empty()) return true;
  const std::string line = TimeStamp() + pending_ + "\r\n";
  pending_.clear();
  return WriteLines(line);
}

bool CFitterLog::WriteLines(const std::string& lines) {
  if (lines.empty() || path_.empty()) return true;
  const std::filesystem::path path(path_);
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  std::FILE* file = std::fopen(path_.c_str(), "ab");
  bool written = file != nullptr && std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
  // Buffered bytes may reach the disk only on closing, so a failing fclose counts as a failed
  // write too.
  if (file != nullptr) written = std::fclose(file) == 0 && written;
  if (!written) failed_ = true;
  return written;
}

}  // namespace kelo::dialogs::assistant
