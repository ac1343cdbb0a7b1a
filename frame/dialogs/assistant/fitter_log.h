// CFitterLog: the program's log file as the assistant's detail view feeds
// it. Text arrives in pieces; each line is written once it is complete,
// with the time it ended as the message view stamps its own lines, in
// UTF-8 and ending with "\r\n", so that the assistant's lines stand among
// the message view's in the one file. Appended to, never truncated; the
// file is opened for each batch, so the two writers do not keep it apart.
//
// Shared between the dialog and the streams of its notices, which may
// outlive it. GUI thread only.
#pragma once

#include <string>
#include <utility>

namespace kelo::dialogs::assistant {

class CFitterLog {
 public:
  explicit CFitterLog(std::string path) : path_(std::move(path)) {}

  const std::string& GetPath() const { return path_; }
  // `text` in UTF-8. False when a complete line could not be written.
  bool Append(const std::string& text);
  // Writes what is left of an unfinished line.
  bool Flush();
  // A write failed since the last call; the writers that cannot answer a
  // failure themselves leave it to be told this way.
  bool TakeFailure() { return std::exchange(failed_, false); }

 private:
  bool WriteLines(const std::string& lines);

  std::string path_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace kelo::dialogs::assistant
