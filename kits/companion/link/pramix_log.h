// The link's own logs: a short log of one line per request, reply and
// notification, and at level 2 a long log that adds each document. They
// lie in a folder only the controller's account may enter, passwords are
// written as "***", and logs older than 30 days go at every new start.
// Files are UTF-8, as the documents are.
//
// One thread (the controller's loop).
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace kelo::controller::link {

// The password attributes' values as "***".
std::string RedactPasswords(std::string_view text);

// The user's state folder with "kelo" and `folder` below it: $XDG_STATE_HOME,
// else ~/.local/state.
std::string LinkLogFolder(const std::string& folder);

class CPramixLog {
 public:
  // `id_text` names this link in the file names.
  explicit CPramixLog(std::string id_text);

  // Level 0 no files, 1 the short log, 2 or more both. A higher level
  // opens new files under fresh names; the change is logged.
  void LogInit(int level, const std::string& folder, const std::string& prefix,
               std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
  // False when a file could not be written.
  bool WriteLog(std::string_view id, std::string_view text, std::string_view label, std::string_view tag,
                std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

  int level() const { return level_; }
  // Empty while that log is not open.
  const std::string& short_path() const { return short_path_; }
  const std::string& long_path() const { return long_path_; }

 private:
  std::string NewName(const std::string& prefix, std::chrono::system_clock::time_point now) const;
  void Open(std::string& path, const std::string& prefix, std::chrono::system_clock::time_point now);

  const std::string id_text_;
  std::string folder_;
  int level_ = 0;
  std::string short_path_;
  std::string long_path_;
};

}  // namespace kelo::controller::link
