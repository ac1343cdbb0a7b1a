/*
 * Tests single managed connections and the manager that numbers, names and closes them.
 * Connections and manager write to a shared list of log lines, which the tests search or compare
 * as a whole. The manager tests follow ids and ownership; the connection tests write small
 * database files with a known key, then open or attach them with the same or another key and check
 * the result code, the log and that the file's bytes stayed as they were.
 */
#include "kits/companion/data/managed_db.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::data {
namespace {

using kelo::sys::testing::TempFolder;

constexpr char kKey[] = "8070605040302010";
constexpr char kFallback[] = "fallbakk";

struct Lines {
  std::vector<std::string> lines;
  // The returned function holds a pointer to this object, so it must outlive the connections and
  // managers that log to it and must not be moved.
  DataLog sink() {
    return [this](int, const std::string& text) { lines.push_back(text); };
  }
  bool Has(const std::string& part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string MakeFile(const TempFolder& folder, const std::string& name, const std::string& key) {
  const std::string path = (folder / name).string();
  kelo::sqlite::Database db;
  EXPECT_TRUE(db.OpenKeyed(path, key).ok());
  EXPECT_TRUE(db.Run("CREATE TABLE t(x INTEGER); INSERT INTO t VALUES(1);").ok());
  return path;
}

TEST(DBManagerTest, RegistrationsCountOnAndAliasesComeFromTheCounter) {
  Lines log;
  DBManager manager(log.sink());
  std::vector<std::unique_ptr<ManagedDB>> connections;
  // Eleven connections, one more than the manager takes. The ids run 1, 2, 3 and the third gives
  // DB03, or MEMDB with the number for a connection without a file.
  for (int i = 0; i < 11; ++i) connections.push_back(std::make_unique<ManagedDB>("", "", false, log.sink()));
  ASSERT_EQ(manager.Register(*connections[0]), 0);
  ASSERT_EQ(manager.Register(*connections[1]), 0);
  ManagedDB file_db("/var/x/Third.db", "", false, log.sink());
  ASSERT_EQ(manager.Register(file_db), 0);
  EXPECT_EQ(file_db.alias(), "DB03");
  EXPECT_EQ(file_db.name(), "Third");
  EXPECT_EQ(connections[1]->alias(), "MEMDB02");
  // Ids are never reused: after an unregistration the next one counts on.
  EXPECT_EQ(manager.Unregister(file_db), 0);
  EXPECT_EQ(file_db.id(), 0u);
  EXPECT_EQ(manager.Unregister(file_db), -1);
  ASSERT_EQ(manager.Register(*connections[2]), 0);
  EXPECT_EQ(connections[2]->id(), 4u);
  EXPECT_EQ(connections[2]->alias(), "MEMDB04");
  // Three are registered at this point, as file_db has left, and these seven fill the manager to
  // ten. The limit counts present registrations, not ids handed out.
  for (int i = 3; i < 10; ++i) ASSERT_EQ(manager.Register(*connections[i]), 0) << i;
  EXPECT_EQ(manager.size(), 10u);
  EXPECT_EQ(manager.Register(*connections[10]), -1);
  EXPECT_TRUE(log.Has("Max DBs exceeded"));
  EXPECT_EQ(connections[10]->id(), 0u);
}

TEST(DBManagerTest, ClosingAllDeletesOnlyTheConnectionsItKeeps) {
  Lines log;
  // Declared outside the block so that it outlives the manager and can be looked at after the
  // manager's end.
  ManagedDB kept(":memory:", "Kept", false, log.sink());
  {
    DBManager manager(log.sink());
    ASSERT_EQ(kept.OpenFile(""), 0);
    ASSERT_EQ(manager.Register(kept), 0);
    ASSERT_EQ(manager.Register(std::make_unique<ManagedDB>(":memory:", "Owned", true, log.sink())), 0);
  }
  EXPECT_FALSE(kept.IsOpen());
  EXPECT_EQ(kept.id(), 0u);
  // The manager closes in the order of registration. The connection passed by reference is closed
  // but survives; the one passed as unique_ptr is deleted, and it was never opened.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"DBMProc: Kept 1", "Closed :memory:", "DBMProc: Owned 2",
                                                 "Deleting :memory:"}));
}

// Each case attaches under the alias "Other" after the setup.
struct AttachCase {
  const char* name;
  const char* file_key;  // the key the attached file was written with
  const char* given_key;
  bool attach_first;  // the same alias and file attached before
  bool other_file;    // the same alias attached before from another file
  int result;
  const char* logged;
};

// 26 is SQLITE_NOTADB and 1 is SQLITE_ERROR. The fallback key is tried only where no key was
// given: a wrong given key fails with 26 although the fallback would have opened the file.
const AttachCase kAttachCases[] = {
    {"a file without key opens with the empty key", "", "", false, false, 0, nullptr},
    {"a file of the fallback key opens after 26", kFallback, "", false, false, 0, "26:"},
    {"a keyed attach never gets the fallback", kFallback, kKey, false, false, 26, "26:"},
    {"the file's own key", kKey, kKey, false, false, 0, nullptr},
    {"the same alias and file twice is no second attach", "", "", true, false, 0, nullptr},
    {"the same alias from another file is refused by SQLite", "", "", false, true, 1, "already attached"},
};

TEST(ManagedDBTest, AttachCases) {
  for (const AttachCase& c : kAttachCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("managed_attach");
    Lines log;
    const std::string other = MakeFile(folder, "Other.db", c.file_key);
    const std::string second = MakeFile(folder, "Second.db", "");
    ManagedDB db((folder / "PatData.db").string(), "MyPatientData", false, log.sink());
    // PatData.db does not exist yet, and OpenFile is expected to succeed all the same.
    ASSERT_EQ(db.OpenFile(kKey), 0);
    EXPECT_TRUE(db.keyed());
    if (c.attach_first) ASSERT_EQ(db.AttachWithKeyFallback("Other", other, c.given_key, kFallback), 0);
    if (c.other_file) ASSERT_EQ(db.Attach("Other", second, ""), 0);
    // Taken after the earlier attaches, so the comparison covers only the call under test.
    const std::string before = Bytes(other);
    EXPECT_EQ(db.AttachWithKeyFallback("Other", other, c.given_key, kFallback), c.result);
    EXPECT_EQ(Bytes(other), before);
    if (c.logged != nullptr) EXPECT_TRUE(log.Has(c.logged));
    if (c.result == 0) {
      // Still one after a repeated attach, which shows that the second call added no entry.
      EXPECT_EQ(db.attached().size(), 1u);
      EXPECT_TRUE(db.Run("SELECT x FROM Other.t").ok());
    }
  }
}

TEST(ManagedDBTest, OpenRefusesMissingFilesAndWrongKeysAndLeavesTheFile) {
  TempFolder folder("managed_open");
  Lines log;
  // The folder "none" is missing as well as the file, which is why both messages are expected.
  ManagedDB missing((folder / "none" / "PatData.db").string(), "", false, log.sink());
  EXPECT_EQ(missing.Open(kKey), -1);
  EXPECT_TRUE(log.Has("Dir not found"));
  EXPECT_TRUE(log.Has("DB File not found"));
  const std::string path = MakeFile(folder, "PatData.db", kKey);
  const std::string before = Bytes(path);
  ManagedDB wrong(path, "", false, log.sink());
  EXPECT_EQ(wrong.Open("1234"), 26);
  EXPECT_FALSE(wrong.IsOpen());
  EXPECT_TRUE(log.Has("DB: 26:"));
  EXPECT_EQ(Bytes(path), before);
  // SQLite's result codes are not negative, so -1 is ManagedDB's own refusal.
  EXPECT_EQ(wrong.Attach("X", (folder / "nothing.db").string(), ""), -1);
}

}  // namespace
}  // namespace kelo::controller::data
