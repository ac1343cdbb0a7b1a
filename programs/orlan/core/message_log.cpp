/*
 * Builds an entry from a level and a text, shows it and stores it with its hash. Log passes the
 * message on, makes the entry, notifies, tries the trail and then keeps the entry in entries_. The
 * written flag of each entry and backlog_flushed_ together tell what is still owed to the
 * database.
 */
#include "programs/orlan/core/message_log.h"

#include <ctime>
#include <optional>
#include <utility>

#include "programs/orlan/core/text_helpers.h"

namespace kelo::orlan {
namespace {

constexpr char kInsert[] =
    "INSERT INTO tblOrlanTrail (EntryDate, EntryTime, EntryText, EntryUserID, EntryUserName, EntryLevel, RemarkText,"
    " EntryHash) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '', ?7);";

LogEntry::Icon IconOf(int digit) {
  if (digit <= 3) return static_cast<LogEntry::Icon>(digit);
  return digit <= 5 ? LogEntry::Icon::kEvent : LogEntry::Icon::kQuestion;
}

std::string Formatted(const std::tm& local, const char* format) {
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

std::string EntryHash(const LogEntry& entry, const std::string& salt) {
  // The parts are joined without separators, so their order and format count: Start, 05.03.24,
  // 14:07:09, 4 and Ada give Start05.03.2414:07:094Ada before the salt. After a change here, rows
  // already stored no longer match a recomputed hash.
  return Md5Hex(EscapeQuotes(entry.text) + entry.short_date + entry.time + std::to_string(entry.level_digit) +
                entry.user + salt);
}

MessageLog::MessageLog(std::string salt, MessageLogHooks hooks) : salt_(std::move(salt)), hooks_(std::move(hooks)) {}

LogEntry MessageLog::MakeEntry(int level, const std::string& text, std::chrono::system_clock::time_point when) const {
  LogEntry entry;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  entry.short_date = Formatted(local, "%d.%m.%y");
  entry.date = Formatted(local, "%Y-%m-%d");
  entry.time = Formatted(local, "%H:%M:%S");
  entry.level_digit = level % 10;
  entry.icon = IconOf(entry.level_digit);
  entry.text = text;
  if (level < 100) {
    entry.user = kSystemSpeaker;
  } else if (level < 200) {
    entry.user = kDatabaseSpeaker;
  } else if (const std::size_t at = text.find('@'); at == std::string::npos) {
    entry.user = text;
  } else {
    entry.text = text.substr(0, at);
    entry.user = text.substr(text.rfind('@') + 1);
    if (entry.user.empty()) entry.user = kUnknownUser;
  }
  // Marks as done what must not reach the trail, so the backlog loop skips it too. Level 1002 is
  // done from the start; 204 has the digit 4 and is still to be written.
  entry.written = level >= 1000 || entry.level_digit > 5;
  return entry;
}

void MessageLog::Log(int level, const std::string& text, std::chrono::system_clock::time_point when) {
  if (hooks_.pass_on) hooks_.pass_on(level, level < 100 ? text : "U" + std::to_string(level) + " - " + text);
  LogEntry entry = MakeEntry(level, text, when);
  Notify(entry);
  if (!entry.written) WriteAuditTrail(entry);
  // Added only after the write attempt: if the entry already stood in entries_, the backlog loop
  // could write it and WriteEntry would then store it a second time.
  entries_.push_back(std::move(entry));
}

void MessageLog::Notify(const LogEntry& entry) const {
  if (window_shown_ || entry.icon > LogEntry::Icon::kWarning) return;
  if (hooks_.show_box) hooks_.show_box(entry.text, entry.user, entry.icon);
  if (hooks_.notify_owner) hooks_.notify_owner(entry.text);
}

void MessageLog::WriteAuditTrail(LogEntry& entry) {
  if (db_ == nullptr) {
    backlog_flushed_ = false;
    return;
  }
  // Runs only when a new trail entry arrives; SetDatabase by itself writes nothing. A row that
  // fails ends the attempt, so later ones and the new entry stay behind it in order, and the next
  // call resumes there.
  if (!backlog_flushed_) {
    for (LogEntry& waiting : entries_) {
      if (!waiting.written && !WriteEntry(waiting)) return;
    }
    backlog_flushed_ = true;
  }
  // An entry that failed waits with the backlog, so no row is lost to a
  // passing lock.
  if (!WriteEntry(entry)) backlog_flushed_ = false;
}

bool MessageLog::WriteEntry(LogEntry& entry) const {
  // Asked at write time, so a waiting entry gets the id known when it is stored.
  entry.user_id = hooks_.find_user_id ? hooks_.find_user_id(entry.user) : 0;
  std::optional<kelo::sqlite::Statement> statement = db_->Prepare(kInsert);
  const bool bound = statement && statement->BindText(1, entry.date) && statement->BindText(2, entry.time) &&
                     statement->BindText(3, entry.text) && statement->BindInt64(4, entry.user_id) &&
                     statement->BindText(5, entry.user) && statement->BindInt64(6, entry.level_digit) &&
                     statement->BindText(7, EntryHash(entry, salt_));
  if (!bound || statement->Step() != kelo::sqlite::Statement::StepResult::kDone) {
    // A call of Log here would lead back into this write, so the box is shown directly.
    if (hooks_.show_box) hooks_.show_box("Cannot write audittrail!", "Internal error", LogEntry::Icon::kError);
    return false;
  }
  entry.written = true;
  return true;
}

}  // namespace kelo::orlan
