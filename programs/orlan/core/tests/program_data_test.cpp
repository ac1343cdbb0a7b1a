/*
 * Builds small encrypted databases with the cipher command line and checks how the program finds,
 * opens and attaches them. ProgramDatabases opens MastData.db as the main file and attaches
 * ProcData.db, SysData.db and OrlanSys.db in that order, stopping at the first that fails.
 * OpenProgramData goes one step further and takes the folder from the registry and the key from a
 * key file. Failures are told apart by the lines collected from the log sink. The last tests cover
 * the folder search and the choice of language.
 */
#include "programs/orlan/core/program_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/orlan/core/data_folders.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

namespace data = kelo::controller::data;
using data::testing::kTestSecrets;
using kelo::sqlite::testing::CipherShell;

struct Lines {
  std::vector<std::pair<int, std::string>> lines;
  // The returned function keeps a pointer to this object, so a Lines must outlive the databases
  // that log into it; the tests declare it first for that reason.
  data::DataLog sink() {
    return [this](int level, const std::string& text) { lines.emplace_back(level, text); };
  }
  bool Has(int level, const std::string& part) const {
    for (const auto& [line_level, text] : lines) {
      // The level must match exactly but the text only in part, since messages also contain paths
      // that change from run to run.
      if (line_level == level && text.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// A file made by the command line with a table named after it.
void MakeFile(const std::filesystem::path& path, const std::string& key) {
  // MastData.db gets the table tMastData with the single value 7. Distinct table names show which
  // file a query really reached.
  const std::string table = "t" + path.stem().string();
  const auto made = CipherShell(path, key, "CREATE TABLE " + table + "(x INTEGER); INSERT INTO " + table + " VALUES(7);");
  // A failed ASSERT leaves only this helper, so the calling test carries on after it.
  ASSERT_EQ(made.status, 0) << made.output;
}

// The installation's "BaseDataPath", in the registry the guard set up.
void SetDataPath(const std::filesystem::path& path) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kInstallationKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::string value = path.string();
  // A REG_SZ value is stored with its terminating zero, hence one byte more than the length.
  ASSERT_EQ(RegSetValueExA(key, kDataPathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

std::int64_t CountOf(const data::ManagedDB& db, const std::string& sql) {
  auto statement = db.Prepare(sql);
  // -1 stands for a query that failed or gave no row, so it cannot be mistaken for the sums
  // expected here.
  if (!statement || statement->Step() != kelo::sqlite::Statement::StepResult::kRow) return -1;
  return statement->ColumnInt64(0);
}

TEST(ProgramDatabasesTest, OpensTheMainFileWithTheOthersAttachedUnderTheKey) {
  data::testing::DataSetGuard guard;
  for (const char* name : {"MastData.db", "ProcData.db", "SysData.db", "OrlanSys.db"})
    MakeFile(guard.data() / name, kTestSecrets.key);
  Lines log;
  ProgramDatabases databases(log.sink());
  ASSERT_TRUE(databases.Open(guard.path(), kTestSecrets));
  EXPECT_TRUE(databases.databases_open());
  const data::ManagedDB& main = *databases.main();
  EXPECT_EQ(main.alias(), "MastData.db");
  ASSERT_EQ(main.attached().size(), 3u);
  EXPECT_EQ(main.attached()[2].alias, "OrlanSys.db");
  // The aliases contain a dot and must be quoted, or SQLite would read them as schema and table.
  // Each table has one row, so the join gives one row with 4 x 7 = 28.
  EXPECT_EQ(CountOf(main, "SELECT m.x + p.x + s.x + o.x FROM tMastData m, \"ProcData.db\".tProcData p, "
                          "\"SysData.db\".tSysData s, \"OrlanSys.db\".tOrlanSys o"),
            28);
  // The lookup ignores upper and lower case and does without the extension.
  EXPECT_EQ(databases.manager().Find("mastdata"), &main);
}

// A file planted in the data folder, unencrypted or under the fallback
// word, is refused with an error line: the key given is never retried.
TEST(ProgramDatabasesTest, AFileWithoutTheKeyIsRefusedAndNeverRetried) {
  const struct {
    const char* what;
    std::string key;
    const char* planted;
  } cases[] = {{"unencrypted main", "", "MastData.db"},
               {"fallback-keyed main", kTestSecrets.fallback_key, "MastData.db"},
               {"unencrypted attached", "", "SysData.db"},
               {"fallback-keyed attached", kTestSecrets.fallback_key, "SysData.db"}};
  for (const auto& c : cases) {
    data::testing::DataSetGuard guard;
    // Only the planted file differs; the other three carry the right key, so a refusal can come
    // from that file alone.
    for (const char* name : {"MastData.db", "ProcData.db", "SysData.db", "OrlanSys.db"})
      MakeFile(guard.data() / name, std::string(name) == c.planted ? c.key : kTestSecrets.key);
    Lines log;
    ProgramDatabases databases(log.sink());
    EXPECT_FALSE(databases.Open(guard.path(), kTestSecrets)) << c.what;
    EXPECT_FALSE(databases.databases_open()) << c.what;
    EXPECT_TRUE(log.Has(data::kLevelError, std::string(c.planted) + " does not open with the database key"))
        << c.what;
    if (std::string(c.planted) == "MastData.db") EXPECT_FALSE(databases.main()->IsOpen()) << c.what;
  }
}

TEST(ProgramDatabasesTest, AMissingFileKeepsWhatWasOpenedAndTheFlagClear) {
  data::testing::DataSetGuard guard;
  // SysData.db is left out. OrlanSys.db exists, but it comes after the gap and is therefore not
  // attached, which leaves ProcData.db as the one attached file.
  for (const char* name : {"MastData.db", "ProcData.db", "OrlanSys.db"}) MakeFile(guard.data() / name, kTestSecrets.key);
  Lines log;
  ProgramDatabases databases(log.sink());
  EXPECT_FALSE(databases.Open(guard.path(), kTestSecrets));
  EXPECT_FALSE(databases.databases_open());
  ASSERT_NE(databases.main(), nullptr);
  // A failed Open does not close what it had opened, so callers must go by databases_open() and
  // not by whether main() is set.
  EXPECT_TRUE(databases.main()->IsOpen());
  ASSERT_EQ(databases.main()->attached().size(), 1u);
  EXPECT_EQ(databases.main()->attached()[0].alias, "ProcData.db");
  EXPECT_TRUE(log.Has(data::kLevelError, "SysData.db not found"));

  ProgramDatabases without_folder(log.sink());
  EXPECT_FALSE(without_folder.Open("", kTestSecrets));
  EXPECT_EQ(without_folder.main(), nullptr);
}

TEST(ProgramDatabasesTest, AWrongKeyFailsWith26AndIsNotRetried) {
  kelo::sys::testing::TempFolder folder("orlan_db");
  MakeFile(folder / "MastData.db", kTestSecrets.key);
  Lines log;
  data::ManagedDB db((folder / "MastData.db").string(), "", false, log.sink());
  // 26 is SQLite's code for a file that is not a database, which is also what a wrong key looks
  // like. The right key is passed as the fallback, so getting 26 shows that it was not tried.
  EXPECT_EQ(db.OpenWithKeyFallback("not the key", kTestSecrets.key), 26);
  EXPECT_FALSE(log.Has(data::kLevelWarning, "fallback"));
  EXPECT_FALSE(db.IsOpen());
}

TEST(ProgramDatabasesTest, TheManagerFindsByFileNameAndOpensOnlyWhenAsked) {
  kelo::sys::testing::TempFolder folder("orlan_db");
  MakeFile(folder / "PatData.db", kTestSecrets.fallback_key);
  Lines log;
  data::DBManager manager(log.sink());
  const std::string path = (folder / "PatData.db").string();
  // With true the manager only looks among the databases it already has: it returns null and
  // registers nothing, even though the file exists.
  EXPECT_EQ(manager.GetDatabase(path, true, kTestSecrets.fallback_key), nullptr);
  EXPECT_EQ(manager.size(), 0u);
  data::ManagedDB* made = manager.GetDatabase(path, false, kTestSecrets.fallback_key);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsOpen());
  EXPECT_EQ(made->alias(), "DB01");
  // The file name is matched without regard to case, so the same object comes back and no second
  // connection is opened.
  EXPECT_EQ(manager.GetDatabase((folder / "PATDATA.DB").string(), true, {}), made);
  EXPECT_EQ(manager.Find(":memory:"), nullptr);

  data::ManagedDB empty_path("", "", false, log.sink());
  data::ManagedDB memory(":memory:", "", false, log.sink());
  EXPECT_EQ(empty_path.name(), ":memory:");
  EXPECT_EQ(memory.Open({}), 0);
  EXPECT_EQ(empty_path.Open({}), 0);
  ASSERT_EQ(manager.Register(memory), 0);
  // The number continues across both kinds: DB01 was the first database registered, so the one in
  // memory becomes MEMDB02.
  EXPECT_EQ(memory.alias(), "MEMDB02");
}

TEST(ProgramDatabasesTest, AttachingTwiceRunsNothingAndABareNameHasNoFolder) {
  kelo::sys::testing::TempFolder folder("orlan_db");
  MakeFile(folder / "Main.db", "");
  MakeFile(folder / "Other.db", "");
  Lines log;
  data::ManagedDB db((folder / "Main.db").string(), "", false, log.sink());
  ASSERT_EQ(db.Open({}), 0);
  const std::string other = (folder / "Other.db").string();
  ASSERT_EQ(db.Attach("Other", other, {}), 0);
  // A second ATTACH under the same alias would fail in SQLite.
  EXPECT_EQ(db.Attach("Other", other, {}), 0);
  EXPECT_EQ(db.attached().size(), 1u);
  // The folder is checked as well, and its absence gets its own log line, which names the folder
  // and not the file.
  EXPECT_FALSE(data::ManagedDB::FileExists("nowhere/Main.db", log.sink()));
  EXPECT_TRUE(log.Has(data::kLevelError, "Dir not found nowhere"));
}

TEST(ProgramDatabasesTest, StartUpTakesTheFolderFromTheRegistryAndTheKeyFromTheKeyFile) {
  data::testing::DataSetGuard guard;
  for (const char* name : {"MastData.db", "ProcData.db", "SysData.db", "OrlanSys.db"})
    MakeFile(guard.data() / name, kTestSecrets.key);
  Lines log;
  {
    ProgramDatabases databases(log.sink());
    // The guard's registry holds no data path yet, so the search for the main file fails.
    const StartupData without_folder = OpenProgramData(databases, log.sink());
    EXPECT_FALSE(without_folder.databases_open);
    EXPECT_TRUE(log.Has(data::kLevelError, "MastData.db not found"));
  }
  // Set only after the first block, whose result depends on the value being absent.
  SetDataPath(guard.path());
  {
    ProgramDatabases databases(log.sink());
    const StartupData opened = OpenProgramData(databases, log.sink());
    EXPECT_TRUE(opened.databases_open);
    EXPECT_EQ(opened.data_path, guard.path());
    EXPECT_EQ(opened.salt, kTestSecrets.salt);
  }
  // The files and the registry value are still in place, so the missing key file is the sole
  // reason for the failure below.
  std::filesystem::remove(guard.path() / "keys" / "database.key");
  ProgramDatabases databases(log.sink());
  EXPECT_FALSE(OpenProgramData(databases, log.sink()).databases_open);
  EXPECT_TRUE(log.Has(data::kLevelError, "No database key: "));
  // Without a key no database object is created at all, unlike a missing attached file, which
  // leaves the main one open.
  EXPECT_EQ(databases.main(), nullptr);
}

TEST(DataFoldersTest, FindsFilesAroundTheBaseAndReadsTheDataPath) {
  kelo::sys::testing::TempFolder folder("orlan_folders");
  const std::filesystem::path base = folder / "site";
  std::filesystem::create_directories(base / "data");
  std::filesystem::create_directories(folder / "conf");
  MakeFile(base / "data" / "Below.db", "");
  MakeFile(folder / "conf" / "Beside.db", "");
  // The search looks in "data" below the base and in "conf" beside it. Results come back
  // normalised, so the expected paths are normalised too.
  EXPECT_EQ(FindDataOrConfFile("Below.db", base), (base / "data" / "Below.db").lexically_normal());
  // Only the part before "#zip:" has to exist on disk; the archive member is not checked and stays
  // in the result.
  EXPECT_EQ(FindDataOrConfFile("Beside.db#zip:a.htm", base), (folder / "conf" / "Beside.db#zip:a.htm").lexically_normal());
  EXPECT_TRUE(FindDataOrConfFile("Gone.db", base).empty());
  EXPECT_TRUE(FindDataOrConfFile("Below.db", "").empty());

  data::testing::DataSetGuard guard;
  EXPECT_TRUE(ReadBaseDataPath().empty());
  SetDataPath(base);
  EXPECT_EQ(ReadBaseDataPath(), base);
}

TEST(LanguageCodeTest, GermanLocalesWithTheirCatalogGiveDE) {
  // German needs both the locale and its catalog: de_DE without one falls back to EN. The language
  // part must be exactly "de", so "den" does not count although it starts the same way.
  const struct {
    const char* locale;
    bool catalog;
    const char* code;
  } cases[] = {{"de_CH.UTF-8", true, "DE"}, {"de", true, "DE"},      {"de_DE", false, "EN"},
               {"fr_FR.UTF-8", true, "EN"}, {"C", true, "EN"},       {"den", true, "EN"}};
  for (const auto& c : cases) EXPECT_EQ(LanguageCode(c.locale, c.catalog), c.code) << c.locale;
}

}  // namespace
}  // namespace kelo::orlan
