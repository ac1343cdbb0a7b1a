// The assignment program's message log: every message becomes an entry
// (time, text, speaker, severity) kept for the message window; errors and
// warnings show a box while that window is hidden; entries of the system,
// the database layer and user actions go into the audit trail table
// tblOrlanTrail with their hash. Entries logged before the databases are
// ready wait and are written first, in order, once they are.
//
// Levels: below 100 the standard ones (speaker "OrlanSystem"), 100-199 the
// database layer ("OrlanEngineDatabase"), 200-999 user actions and from
// 1000 on the screen only, these two as "<text>@<user>". The last digit is
// the severity; digits above 5 and screen levels never reach the trail.
//
// Rows are written with bound values, so the stored text is the logged
// text. The hash keeps the form the audit checkers recompute: the MD5 of
// the Windows-1252 bytes of the text with its apostrophes doubled, the
// date as "%d.%m.%y", the time, the level digit, the user and the salt
// word of the database key file.
//
// Used from the GUI thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan {

inline constexpr int kNotifyLogEntry = 815;
inline constexpr char kSystemSpeaker[] = "OrlanSystem";
inline constexpr char kDatabaseSpeaker[] = "OrlanEngineDatabase";
inline constexpr char kUnknownUser[] = "Unknown User";

struct LogEntry {
  enum class Icon { kFatal = 0, kError = 1, kWarning = 2, kInformation = 3, kEvent = 4, kQuestion = 5 };
  Icon icon = Icon::kInformation;
  int level_digit = 0;
  std::string short_date;  // %d.%m.%y, for the hash only
  std::string date;        // %Y-%m-%d
  std::string time;        // %H:%M:%S
  std::string text;
  std::string user;
  std::int64_t user_id = 0;
  bool written = false;    // in the trail, or never to go there
};

struct MessageLogHooks {
  // The log target before this one: the level and "U<level> - <text>"
  // from level 100 on, the text itself below.
  std::function<void(int level, const std::string& text)> pass_on;
  std::function<void(const std::string& text, const std::string& caption, LogEntry::Icon icon)> show_box;
  // The notice 815 with the entry's text, to the main window.
  std::function<void(const std::string& text)> notify_owner;
  // The user's id; 0 for a name without a user.
  std::function<std::int64_t(const std::string& user)> find_user_id;
};

// The row's hash as the checkers recompute it.
std::string EntryHash(const LogEntry& entry, const std::string& salt);

class MessageLog {
 public:
  MessageLog(std::string salt, MessageLogHooks hooks);

  void Log(int level, const std::string& text,
           std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

  // The salt word once the key file is read. Entries are hashed when they
  // are written, so the backlog waiting for the databases gets it too.
  void SetSalt(std::string salt) { salt_ = std::move(salt); }
  // The main connection once the databases are ready; null while not.
  void SetDatabase(const kelo::sqlite::Database* db) { db_ = db; }
  // Boxes show only while the message window is hidden (or not there).
  void SetWindowShown(bool shown) { window_shown_ = shown; }

  const std::vector<LogEntry>& entries() const { return entries_; }

 private:
  LogEntry MakeEntry(int level, const std::string& text, std::chrono::system_clock::time_point when) const;
  void Notify(const LogEntry& entry) const;
  void WriteAuditTrail(LogEntry& entry);
  bool WriteEntry(LogEntry& entry) const;

  std::string salt_;
  MessageLogHooks hooks_;
  const kelo::sqlite::Database* db_ = nullptr;
  bool window_shown_ = false;
  bool backlog_flushed_ = false;
  std::vector<LogEntry> entries_;
};

}  // namespace kelo::orlan
