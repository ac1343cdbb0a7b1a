/*
 * Appends entries to a log file and moves a full file aside. The first Append counts the lines
 * already there; afterwards lines_ is kept in memory and the file is not read again.
 */
#include "controller/core/server_log.h"

#include <fstream>
#include <system_error>

namespace kelo::controller {

CServerLog::CServerLog(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path CServerLog::PreviousPath() const {
  std::filesystem::path previous = path_;
  previous += ".1";
  return previous;
}

bool CServerLog::Create() {
  // Append mode leaves the content of an existing file as it is.
  std::ofstream out(path_, std::ios::app);
  return static_cast<bool>(out);
}

std::size_t CServerLog::CountLines() const {
  std::ifstream in(path_, std::ios::binary);
  std::size_t lines = 0;
  for (char c; in.get(c);)
    if (c == '\n') ++lines;
  return lines;
}

bool CServerLog::Append(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!counted_) {
    lines_ = CountLines();
    counted_ = true;
  }
  if (lines_ >= kMaxLines) {
    std::error_code error;
    std::filesystem::rename(path_, PreviousPath(), error);
    lines_ = 0;
  }
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  if (!out) return false;
  out << text << '\n';
  out.flush();
  if (!out) return false;
  // Inner line breaks count as well: "a\nb\n" loses its last break and adds 2 lines.
  for (char c : text)
    if (c == '\n') ++lines_;
  ++lines_;
  return true;
}

}  // namespace kelo::controller
