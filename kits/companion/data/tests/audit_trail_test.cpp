/*
 * Checks the audit trail's hash, its stored text forms and the way entries queue up and reach the
 * database in batches. The database tests build a real keyed SysData.db through ApplySchema, and
 * most read the rows back with CipherShell instead of the connection that wrote them. The last
 * test kills a writing process to show that a batch is stored whole or not at all.
 */
#include "kits/companion/data/audit_trail.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::data {
namespace {

using kelo::sqlite::Database;
using kelo::sqlite::testing::CipherShell;
using kelo::sys::testing::TempFolder;

constexpr char kKey[] = "8070605040302010";
constexpr char kSalt[] = "saltig";

// SysData.db with its schema, open.
std::string MakeSysData(const TempFolder& folder, Database& db) {
  // Uses EXPECT because the ASSERT macros need a function returning void. The database stays open
  // in the caller's db.
  const std::string path = (folder / "SysData.db").string();
  EXPECT_TRUE(db.OpenKeyed(path, kKey).ok());
  EXPECT_TRUE(ApplySchema(db, "SysData.db").ok());
  return path;
}

// Date, time and level are fixed because they go into the hash: two records made with the same
// text and user hash alike.
AuditRecord Record(std::string text, std::string user = "KELO_CONTROLLER") {
  return AuditRecord{4, "2016-05-04", "09:08:07", std::move(text), std::move(user)};
}

TEST(AuditTrailTest, HashIsMd5OfTheWindows1252TextAsMd5sumGivesIt) {
  TempFolder folder("audit_hash");
  // A quote stands in both the text and the user because they are treated differently: in the
  // hashed bytes the text's is doubled and the user's is not.
  const AuditRecord record = Record("It's M\xC3\xBCller's \\ line\nend", "O'Neil");
  // The same bytes written by hand: the quote doubled, nothing else
  // replaced, "ü" as the one byte 0xFC.
  const std::string bytes = std::string("It''s M\xFCller''s \\ line\nend") + "2016-05-04" + "09:08:07" + "4" +
                            "O'Neil" + kSalt;
  const auto file = folder / "hashed";
  std::ofstream(file, std::ios::binary) << bytes;
  const auto md5sum = kelo::sys::testing::RunCommand("md5sum " + kelo::sys::testing::Quoted(file));
  ASSERT_EQ(md5sum.status, 0);
  // The first 32 characters of md5sum's output are the digest, in lower case, while AuditHash
  // gives upper case.
  std::string expected = md5sum.output.substr(0, 32);
  for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(AuditHash(record, kSalt), expected);
}

TEST(AuditTrailTest, StoredFormsAndStatementText) {
  // In the text the quote and the backslash are doubled and the line break becomes a space; in the
  // user's name the quote alone is doubled.
  EXPECT_EQ(AuditStoredText("a'b\nc\\d"), "a''b c\\\\d");
  EXPECT_EQ(AuditStoredUser("O'Neil\\x"), "O''Neil\\x");
  const std::string insert = kAuditInsert;
  // The tabs are part of the expected statement text, so tidying the whitespace in kAuditInsert
  // fails here.
  EXPECT_NE(insert.find("RemarkText, EntryHash)\t\t\t\t\t\t VALUES ("), std::string::npos);
}

TEST(AuditTrailTest, RowsWaitingBeforeOpeningAreWrittenInOrderInOneBatch) {
  TempFolder folder("audit_rows");
  std::vector<std::string> lines;
  // With room for three, the fourth entry is the one dropped, so the oldest are kept. Add still
  // returns true for it; the loss shows in dropped() and later in the one log line.
  AuditTrail trail(kSalt, [&](int, const std::string& text) { lines.push_back(text); }, 3);
  for (const char* text : {"first", "second", "third", "dropped"}) EXPECT_TRUE(trail.Add(Record(text), nullptr));
  EXPECT_EQ(trail.waiting(), 3u);
  EXPECT_EQ(trail.dropped(), 1u);
  Database db;
  const std::string path = MakeSysData(folder, db);
  ASSERT_TRUE(trail.Add(Record("It's a\nline \\ here"), &db));
  EXPECT_EQ(trail.waiting(), 0u);
  EXPECT_EQ(lines, std::vector<std::string>{"Audit trail: 1 entries dropped while the database was closed"});
  const auto rows = CipherShell(path, kKey, ".mode list\nSELECT EntryText, EntryLevel, RemarkText FROM tblAuditTrail ORDER BY rowid;");
  EXPECT_EQ(rows.output, "first|4|\nsecond|4|\nthird|4|\nIt''s a line \\\\ here|4|\n");
  const auto hash = CipherShell(path, kKey, "SELECT EntryHash FROM tblAuditTrail ORDER BY rowid LIMIT 1;");
  // The hash is that of the entry as it was first added, although it was written only once a
  // database was given.
  EXPECT_EQ(hash.output, AuditHash(Record("first"), kSalt) + "\n");
}

TEST(AuditTrailTest, FailedBatchWaitsForTheNextWrite) {
  TempFolder folder("audit_failed");
  AuditTrail trail(kSalt, {});
  Database db;
  const std::string path = MakeSysData(folder, db);
  // Renaming the table makes the inserts fail while the connection stays usable, and renaming it
  // back lets the next Add write the waiting entries ahead of its own.
  ASSERT_TRUE(db.Run("ALTER TABLE tblAuditTrail RENAME TO tblAuditTrailAway").ok());
  EXPECT_FALSE(trail.Add(Record("kept one"), &db));
  EXPECT_FALSE(trail.Add(Record("kept two"), &db));
  EXPECT_EQ(trail.waiting(), 2u);
  ASSERT_TRUE(db.Run("ALTER TABLE tblAuditTrailAway RENAME TO tblAuditTrail").ok());
  EXPECT_TRUE(trail.Add(Record("then this"), &db));
  const auto rows = CipherShell(path, kKey, "SELECT EntryText FROM tblAuditTrail ORDER BY rowid;");
  EXPECT_EQ(rows.output, "kept one\nkept two\nthen this\n");
}

TEST(AuditTrailTest, WriterKilledMidBatchLeavesWholeBatchesOnly) {
  TempFolder folder("audit_killed");
  constexpr int kBatch = 100;
  std::string path;
  {
    // This connection is closed before the fork, as an SQLite connection must not be carried into
    // a child process.
    Database db;
    path = MakeSysData(folder, db);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Database db;
    // _exit skips the test framework's exit handlers in the child. Code 2 means the file did not
    // open, 3 that a batch was not written; the parent prints the code if the child ended by
    // itself.
    if (!db.OpenKeyed(path, kKey).ok()) ::_exit(2);
    AuditTrail trail(kSalt, {});
    for (;;) {
      // 99 entries wait and the 100th brings the database, so each successful write adds exactly
      // 100 rows.
      for (int i = 1; i < kBatch; ++i) trail.Add(Record("row"), nullptr);
      if (!trail.Add(Record("row"), &db)) ::_exit(3);
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended with " << WEXITSTATUS(status);
  Database db;
  ASSERT_TRUE(db.OpenKeyed(path, kKey).ok());
  auto count = db.Prepare("SELECT COUNT(*) FROM tblAuditTrail");
  ASSERT_TRUE(count);
  ASSERT_EQ(count->Step(), kelo::sqlite::Statement::StepResult::kRow);
  // Needed beside the next check, since 0 is also a multiple of 100 and an idle writer would pass
  // it.
  EXPECT_GT(count->ColumnInt64(0), 0);
  EXPECT_EQ(count->ColumnInt64(0) % kBatch, 0);
}

}  // namespace
}  // namespace kelo::controller::data
