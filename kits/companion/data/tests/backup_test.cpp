/*
 * Runs the backup against real database sets and inspects the archive with Python's zipfile. A
 * DataSetGuard gives each case its own folder, UpdateDatabaseSet fills it where a set is wanted,
 * and RunBackup gets the fixed request built here. Covered are a backup during another process's
 * writes, failures that must leave no archive, and sets that lack files.
 */
#include "kits/companion/data/backup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "kits/companion/data/testing/data_set_guard.h"
#include "kits/companion/data/updater.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::controller::data {
namespace {

namespace fs = std::filesystem;
using kelo::controller::data::testing::DataSetGuard;
using kelo::controller::data::testing::kTestSecrets;
using kelo::sqlite::testing::CipherShell;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

// tm counts years from 1900 and months from 0, so month 4 is May. The archive name expected below,
// with 2016-05-04_090807, comes from these values.
std::tm Stamp() {
  std::tm time{};
  time.tm_year = 2016 - 1900;
  time.tm_mon = 4;
  time.tm_mday = 4;
  time.tm_hour = 9;
  time.tm_min = 8;
  time.tm_sec = 7;
  return time;
}

// Names the backup folder but does not create it; a test that wants the backup to succeed has to,
// as a missing folder is one of the refused cases.
BackupRequest Request(const DataSetGuard& guard) {
  return BackupRequest{guard.data(), guard.path() / "backups", kTestSecrets.key, Stamp()};
}

// Counts the direct entries of the folder. The iterator throws when the folder is missing, so
// callers ask only about folders they have made.
std::size_t FilesIn(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

// Writes rows into ProcData.db until it is ended.
pid_t StartWriter(const fs::path& file) {
  // In the parent this returns the child's id, or -1 when the fork failed. The child does not
  // return from here, so the caller has to kill it and wait for it.
  const pid_t child = ::fork();
  if (child != 0) return child;
  kelo::sqlite::Database db;
  if (!db.OpenKeyed(file.string(), kTestSecrets.key).ok()) ::_exit(2);
  for (int i = 0;; ++i) {
    // A failed insert is ignored because the backup may hold the file at that moment; the loop
    // just goes on with the next row.
    static_cast<void>(db.Run("INSERT INTO tblProcess (ProcKeloID) VALUES ('A" + std::to_string(i) + "')"));
    ::usleep(500);
  }
}

TEST(BackupTest, ArchiveHoldsTheFiveFilesInOrderEachWholeWithTheKeyWhileAnotherProcessWrites) {
  DataSetGuard guard;
  ASSERT_EQ(UpdateDatabaseSet("UpdFreshOrLegacy", guard.data(), kTestSecrets, {}), 0);
  fs::create_directories(guard.path() / "backups");
  const pid_t writer = StartWriter(guard.data() / "ProcData.db");
  ASSERT_GT(writer, 0);
  // Lets the writer get rows in first. It is stopped only after RunBackup returns, so that the
  // copying overlaps its writes, and before the first check on the result, so that a failed ASSERT
  // leaves no process behind.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const BackupResult result = RunBackup(Request(guard), {});
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  ASSERT_EQ(result.result, 0);
  EXPECT_EQ(result.archive, guard.path() / "backups" / "KeloBak-2016-05-04_090807.dbk");
  EXPECT_EQ(FilesIn(guard.path() / "backups"), 1u);
  const fs::path out = guard.path() / "unpacked";
  fs::create_directories(out);
  // testzip returns None when each entry's checksum holds, and namelist keeps the archive's order.
  // The archive spells one entry Sysdata.db, unlike the SysData.db of the schema.
  const auto listed = RunCommand(
      "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); print(z.testzip()); "
      "print(' '.join(z.namelist())); z.extractall(sys.argv[2])\" " +
      Quoted(result.archive) + " " + Quoted(out));
  ASSERT_EQ(listed.status, 0) << listed.output;
  EXPECT_EQ(listed.output, "None\nMastData.db PatData.db ProcData.db Sysdata.db OrlanSys.db\n");
  for (const char* name : {"MastData.db", "PatData.db", "ProcData.db", "Sysdata.db", "OrlanSys.db"}) {
    // Opening the unpacked copy with the set's key shows that it is still encrypted with it, and
    // the check that its pages are consistent.
    EXPECT_EQ(CipherShell(out / name, kTestSecrets.key, "PRAGMA integrity_check;").output, "ok\n") << name;
  }
  EXPECT_NE(CipherShell(out / "ProcData.db", kTestSecrets.key, "SELECT COUNT(*) > 0 FROM tblProcess;").output, "0\n");
}

struct RefusedCase {
  const char* name;
  bool backup_folder;
  const char* foreign_file;  // a file of the set with another key
};

const RefusedCase kRefusedCases[] = {
    {"no backup folder", false, nullptr},
    {"a copy that fails", true, "PatData.db"},
};

TEST(BackupTest, NoArchiveWhenAnythingFails) {
  for (const RefusedCase& c : kRefusedCases) {
    SCOPED_TRACE(c.name);
    DataSetGuard guard;
    ASSERT_EQ(UpdateDatabaseSet("UpdFreshOrLegacy", guard.data(), kTestSecrets, {}), 0);
    if (c.backup_folder) fs::create_directories(guard.path() / "backups");
    if (c.foreign_file != nullptr) {
      // Puts a database with another key in the file's place, so the request's key cannot read it.
      // The CREATE TABLE is needed because SQLite writes nothing to a new file before the first
      // change. The connection closes at the end of this block, before the backup runs.
      fs::remove(guard.data() / c.foreign_file);
      kelo::sqlite::Database other;
      ASSERT_TRUE(other.OpenKeyed((guard.data() / c.foreign_file).string(), "42").ok());
      ASSERT_TRUE(other.Run("CREATE TABLE t(x)").ok());
    }
    std::vector<std::string> lines;
    const BackupResult result = RunBackup(Request(guard), [&](int, const std::string& text) { lines.push_back(text); });
    EXPECT_EQ(result.result, 1);
    EXPECT_FALSE(lines.empty());
    // The five set files are still there and no temporary copy lies beside them; the next check
    // asks the same of the backup folder, where half an archive would count as one file.
    EXPECT_EQ(FilesIn(guard.data()), 5u);
    if (c.backup_folder) EXPECT_EQ(FilesIn(guard.path() / "backups"), 0u);
  }
}

// The set of a fresh installation is made after the first start's backup,
// and a set may lack a file: what is not there is an empty entry, what is
// there is whole, and the archive is written.
TEST(BackupTest, FilesNotThereYetAreEmptyEntries) {
  struct Case {
    const char* name;
    bool set_made;
    const char* missing_file;
    const char* entries;
  };
  const Case cases[] = {
      {"no set yet", false, nullptr,
       "MastData.db:empty PatData.db:empty ProcData.db:empty Sysdata.db:empty OrlanSys.db:empty"},
      {"a set without OrlanSys.db", true, "OrlanSys.db",
       "MastData.db:whole PatData.db:whole ProcData.db:whole Sysdata.db:whole OrlanSys.db:empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSetGuard guard;
    if (c.set_made) ASSERT_EQ(UpdateDatabaseSet("UpdFreshOrLegacy", guard.data(), kTestSecrets, {}), 0);
    if (c.missing_file != nullptr) fs::remove(guard.data() / c.missing_file);
    fs::create_directories(guard.path() / "backups");
    std::vector<std::string> lines;
    const BackupResult result = RunBackup(Request(guard), [&](int, const std::string& text) { lines.push_back(text); });
    ASSERT_EQ(result.result, 0);
    // One log line is expected for each missing file: five without a set, one when only
    // OrlanSys.db is gone.
    EXPECT_EQ(lines.size(), c.set_made ? 1u : 5u);
    // file_size is the size before compression, so an entry counts as empty when it holds no bytes
    // at all.
    const auto listed = RunCommand(
        "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); print(z.testzip()); "
        "print(' '.join(i.filename + (':whole' if i.file_size else ':empty') for i in z.infolist()))\" " +
        Quoted(result.archive));
    ASSERT_EQ(listed.status, 0) << listed.output;
    EXPECT_EQ(listed.output, std::string("None\n") + c.entries + "\n");
  }
}

}  // namespace
}  // namespace kelo::controller::data
