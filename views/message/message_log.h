// CMessageLog: the file the message view appends its lines to, named by
// its path as the file system names it (UTF-8, never an ANSI text). It is
// opened once, when the first line after SetPath comes, created with its
// folders when missing and never truncated; each line, a text of the ANSI
// code page as the view holds it, is written in UTF-8 and ends with "\r\n",
// and every batch reaches the file before Append returns. A file that cannot
// be opened is tried again at the next batch; the lines are still shown.
// Used on the view's window thread only.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kelo::views::message {

class CMessageLog {
 public:
  CMessageLog() = default;
  ~CMessageLog();
  CMessageLog(const CMessageLog&) = delete;
  CMessageLog& operator=(const CMessageLog&) = delete;

  // An empty path switches the log off.
  void SetPath(const std::string& path);
  const std::string& GetPath() const { return path_; }
  // False when the file could not be written.
  bool Append(const std::vector<std::string>& lines);

 private:
  void Close();

  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace kelo::views::message
