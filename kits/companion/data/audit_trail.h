// The audit rows of tblAuditTrail. Their stored texts and hashes keep the
// form other programs check: in EntryText every "'" doubled, every line
// break a blank and every "\" doubled, in EntryUserName every "'" doubled;
// EntryHash the upper-case hexadecimal MD5 of the Windows-1252 bytes of the
// text (only its "'" doubled), date, time, level, user and the salt word.
// The values themselves are bound, never spliced into the statement.
//
// Rows made while the set is closed wait, up to a bound; those beyond it
// are dropped and counted in one line once the set opens. A batch whose
// write fails stays waiting for the next one, whole: each batch is one
// transaction, so no reader ever sees part of one.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "kits/companion/data/data_log.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::data {

struct AuditRecord {
  int level = 0;  // 1 failure, 3 notable event, 4 success or information
  std::string date;  // %Y-%m-%d
  std::string time;  // %H:%M:%S
  std::string text;
  std::string user;
};

// The statement of one row; six tabs stand before " VALUES (", as in the
// text other programs log.
inline constexpr char kAuditInsert[] =
    "INSERT INTO tblAuditTrail (EntryDate, EntryTime, EntryText, EntryUserName, EntryLevel, RemarkText, EntryHash)"
    "\t\t\t\t\t\t VALUES (?1, ?2, ?3, ?4, ?5, '', ?6);";

std::string AuditHash(const AuditRecord& record, std::string_view salt);
// The stored forms of the text and of the user.
std::string AuditStoredText(std::string_view text);
std::string AuditStoredUser(std::string_view user);

class AuditTrail {
 public:
  static constexpr std::size_t kMaxWaiting = 1000;

  AuditTrail(std::string salt, DataLog log, std::size_t max_waiting = kMaxWaiting);

  // With a database: every waiting row, oldest first, then this one, in
  // one transaction; false when that failed (the rows wait on). Without
  // one the row waits.
  bool Add(AuditRecord record, const kelo::sqlite::Database* db);
  std::size_t waiting() const { return waiting_.size(); }
  std::size_t dropped() const { return dropped_; }

 private:
  void Wait(AuditRecord record);
  kelo::sqlite::Outcome WriteWaiting(const kelo::sqlite::Database& db) const;

  std::string salt_;
  DataLog log_;
  std::size_t max_waiting_;
  std::deque<AuditRecord> waiting_;
  std::size_t dropped_ = 0;
  std::size_t dropped_reported_ = 0;
};

}  // namespace kelo::controller::data
