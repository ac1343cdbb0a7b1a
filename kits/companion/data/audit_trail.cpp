/*
 * Queues audit rows and writes them to the database in batches, each row with a hash over its
 * fields. While no open database is given, rows only gather in the queue; the first call with one
 * sends the whole queue and its own row through a single transaction. The queue is emptied only
 * after the commit, so its content is what is still to be written.
 */
#include "kits/companion/data/audit_trail.h"

#include <cstdio>
#include <utility>

#include "platform/crypto/hash.h"
#include "platform/text/code_page.h"

namespace kelo::controller::data {
namespace {

using kelo::sqlite::Outcome;
using kelo::sqlite::Statement;

// With the flag set, a\b becomes a\\b and a line break a blank; without it only quotes change, so
// a'b becomes a''b.
std::string Replaced(std::string_view text, bool line_breaks_and_backslashes) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c == '\'') {
      result += "''";
    } else if (line_breaks_and_backslashes && c == '\n') {
      result += ' ';
    } else if (line_breaks_and_backslashes && c == '\\') {
      result += "\\\\";
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace

std::string AuditStoredText(std::string_view text) { return Replaced(text, true); }
std::string AuditStoredUser(std::string_view user) { return Replaced(user, false); }

std::string AuditHash(const AuditRecord& record, std::string_view salt) {
  // The fields are joined without separators, so their order is part of the format. The user goes
  // in as given, though its column holds the form with doubled quotes.
  const std::string utf8 = Replaced(record.text, false) + record.date + record.time + std::to_string(record.level) +
                           record.user + std::string(salt);
  // The code page decides the digest: "é" is the single byte E9 here, but two bytes in UTF-8.
  const std::string bytes = kelo::text::FromUtf16(kelo::text::Utf8ToUtf16(utf8), kelo::text::kCodePageWindows1252);
  const auto digest = kelo::crypto::Md5(std::string_view(bytes));
  if (!digest) return {};
  std::string hex;
  for (const BYTE byte : *digest) {
    // Two digits and the terminator; the zero padding keeps 0x0A as "0A".
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", byte);
    hex += pair;
  }
  return hex;
}

AuditTrail::AuditTrail(std::string salt, DataLog log, std::size_t max_waiting)
    : salt_(std::move(salt)), log_(std::move(log)), max_waiting_(max_waiting) {}

// When the queue is full the new row is dropped, not the oldest one.
void AuditTrail::Wait(AuditRecord record) {
  if (waiting_.size() >= max_waiting_) {
    ++dropped_;
    return;
  }
  waiting_.push_back(std::move(record));
}

bool AuditTrail::Add(AuditRecord record, const kelo::sqlite::Database* db) {
  if (db == nullptr || !db->IsOpen()) {
    Wait(std::move(record));
    // Waiting is not a failure, so the caller gets true although nothing is written yet.
    return true;
  }
  // The row of an open set is never the one dropped.
  waiting_.push_back(std::move(record));
  // dropped_ is a running total: with 5 dropped and 3 already reported, the line names 2.
  if (dropped_ > dropped_reported_) {
    if (log_) {
      log_(kLevelWarning, "Audit trail: " + std::to_string(dropped_ - dropped_reported_) +
                              " entries dropped while the database was closed");
    }
    dropped_reported_ = dropped_;
  }
  const Outcome outcome = WriteWaiting(*db);
  if (!outcome.ok()) {
    if (log_) log_(kLevelError, StepLine("Audit Trail Exception", outcome));
    return false;
  }
  waiting_.clear();
  return true;
}

Outcome AuditTrail::WriteWaiting(const kelo::sqlite::Database& db) const {
  // IMMEDIATE takes the write lock at once, so a competing writer shows up here, before there is
  // anything to roll back.
  if (Outcome begun = db.Run("BEGIN IMMEDIATE"); !begun.ok()) return begun;
  Outcome failure;
  auto statement = db.Prepare(kAuditInsert, failure);
  for (const AuditRecord& record : waiting_) {
    if (!statement) break;
    const bool bound = statement->BindText(1, record.date) && statement->BindText(2, record.time) &&
                       statement->BindText(3, AuditStoredText(record.text)) &&
                       statement->BindText(4, AuditStoredUser(record.user)) && statement->BindInt64(5, record.level) &&
                       statement->BindText(6, AuditHash(record, salt_));
    if (!bound || statement->Step() == Statement::StepResult::kError) {
      // The error is read before the ROLLBACK, which would replace it with its own outcome.
      failure = db.LastOutcome();
      break;
    }
    if (!statement->Reset()) {
      failure = db.LastOutcome();
      break;
    }
  }
  if (!failure.ok()) {
    statement.reset();
    static_cast<void>(db.Run("ROLLBACK"));
    return failure;
  }
  statement.reset();
  Outcome committed = db.Run("COMMIT");
  // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail. The caller
  // still gets the commit's outcome.
  if (!committed.ok()) static_cast<void>(db.Run("ROLLBACK"));
  return committed;
}

}  // namespace kelo::controller::data
