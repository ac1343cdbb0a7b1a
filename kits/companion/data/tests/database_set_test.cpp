/*
 * Tests the opening of the five-file database set together with the updater run that may come
 * before it. Config joins a DatabaseSet to a guarded data folder, a recording log and an updater,
 * which is either the real dbu process or a function with a chosen result. The tests then compare
 * the log, the updater's arguments, the registry state and the files, which are read both as raw
 * bytes and through the cipher command line. Files are prepared before Open, since Open decides
 * from what it finds whether the updater runs.
 */
#include "kits/companion/data/database_set.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kits/companion/data/schema.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "kits/companion/data/update_state.h"
#include "kits/companion/data/updater.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::controller::data {
namespace {

using kelo::controller::data::testing::DataSetGuard;
using kelo::controller::data::testing::kTestSecrets;
using kelo::sqlite::testing::CipherShell;

const std::string kDbu = std::string(KELO_BIN_DIR) + "/dbu";

// What one DatabaseSet logged and which arguments it gave its updater. The callbacks made by
// Config keep a reference to it, so it is declared before the set and outlives it.
struct SetRun {
  std::vector<std::string> lines;
  std::vector<std::string> updater_arguments;
};

DatabaseSetConfig Config(const DataSetGuard& guard, SetRun& run, std::function<int(const std::string&)> updater) {
  DatabaseSetConfig config;
  const std::filesystem::path data = guard.data();
  // Looks at the disk on each call, so files that the updater has just made are found; an empty
  // path stands for a file that is not there.
  config.locate = [data](const std::string& name) {
    return std::filesystem::exists(data / name) ? data / name : std::filesystem::path();
  };
  config.run_updater = [&run, updater = std::move(updater)](const std::string& argument) {
    run.updater_arguments.push_back(argument);
    return updater(argument);
  };
  config.secrets = kTestSecrets;
  config.log = [&run](int, const std::string& text) { run.lines.push_back(text); };
  return config;
}

std::function<int(const std::string&)> RealUpdater(const DataSetGuard& guard) {
  return UpdaterRunner(kDbu, guard.data(), std::chrono::seconds(60));
}

bool Logged(const SetRun& run, const std::string& part) {
  for (const std::string& line : run.lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// A file that cannot be opened gives an empty string, so a before-and-after comparison also holds
// for a file that is missing both times.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The set as the updater makes it, with the version tag then set.
void MakeSet(const DataSetGuard& guard, const std::string& tag) {
  // A failed ASSERT here leaves only MakeSet, not the test that called it. This update also leaves
  // DBUpdState at 1, which the last step takes back to 0, so that a 1 seen later comes from the
  // updater under test.
  ASSERT_EQ(UpdateDatabaseSet(kUpdateFreshOrLegacy, guard.data(), kTestSecrets, {}), 0);
  const auto set = CipherShell(guard.data() / "SysData.db", kTestSecrets.key,
                               "UPDATE tblDBVersion SET DBVersionTag = '" + tag + "';");
  ASSERT_EQ(set.status, 0) << set.output;
  ASSERT_TRUE(WriteUpdateState(0));
}

TEST(DatabaseSetTest, FreshSetIsMadeByDbuAndOpensWithTheFourAliases) {
  DataSetGuard guard;
  SetRun run;
  DatabaseSet set(Config(guard, run, RealUpdater(guard)));
  ASSERT_TRUE(set.Open()) << ::testing::PrintToString(run.lines);
  EXPECT_EQ(run.updater_arguments, std::vector<std::string>{kUpdateFreshOrLegacy});
  EXPECT_EQ(ReadUpdateState(), 1u);
  // Column 1 of database_list is the schema name. SQLite calls the first file "main" whatever
  // alias the connection goes by, hence MyPatientData is checked apart from the list.
  std::vector<std::string> aliases;
  auto statement = set.connection()->Prepare("PRAGMA database_list");
  ASSERT_TRUE(statement);
  while (statement->Step() == kelo::sqlite::Statement::StepResult::kRow) aliases.push_back(statement->ColumnText(1));
  EXPECT_EQ(aliases, (std::vector<std::string>{"main", "MyProcData", "MyMastData", "MySysData"}));
  EXPECT_EQ(set.connection()->alias(), "MyPatientData");
  // Every file, OrlanSys.db too, opens on the command line with the key alone.
  for (const SetFile& file : SetFiles()) {
    const auto check = CipherShell(guard.data() / file.file, kTestSecrets.key, "PRAGMA integrity_check;");
    EXPECT_EQ(check.output, "ok\n") << file.file;
    // An unencrypted SQLite file begins with the readable text "SQLite format 3", so its absence
    // shows that the header is encrypted too.
    EXPECT_EQ(Bytes(guard.data() / file.file).find("SQLite format"), std::string::npos) << file.file;
  }
  const auto version = CipherShell(guard.data() / "SysData.db", kTestSecrets.key,
                                   "SELECT DBVersionName || '=' || DBVersionTag FROM tblDBVersion;");
  EXPECT_EQ(version.output, "KELO_ASSIGN=1.6.1\n");
  for (const Table& table : Tables()) {
    // OrlanSys.db is not among the four attached files, so its tables cannot be reached through
    // this connection.
    if (std::string_view(table.file) == "OrlanSys.db") continue;
    // LIMIT 0 fetches no row, but SQLite must still resolve the table, and for a view the tables
    // and columns behind it.
    EXPECT_TRUE(set.connection()->Run(std::string("SELECT * FROM ") + table.name + " LIMIT 0").ok()) << table.name;
  }
  for (const View& view : Views()) {
    EXPECT_TRUE(set.connection()->Run(std::string("SELECT * FROM ") + view.name + " LIMIT 0").ok()) << view.name;
  }
}

struct VersionCase {
  const char* tag;         // none: no SysData.db
  const char* argument;    // the updater's argument, none: not run
  int updater_exit;
  bool leaves_state;       // the stand-in updater sets DBUpdState
  bool opens;
  const char* logged;
};

// Tag 1.6.1 needs no run, another tag asks for the version check, a missing SysData.db for the
// fresh run, and an empty tag is an error without a run. The three cases of 1.6 show that both
// signs of success are needed: exit 0 with state 1 opens, exit 0 with state 0 does not, and exit 3
// does not even with state 1. With no files at all, a successful updater that made nothing still
// ends in PatData.db not being found.
const VersionCase kVersionCases[] = {
    {"1.6.1", nullptr, 0, false, true, "Database up to date."},
    {"1.6", kUpdateWithVersionCheck, 0, true, true, nullptr},
    {"1.6.2", kUpdateWithVersionCheck, 0, true, true, nullptr},
    {"2.6.1", kUpdateWithVersionCheck, 0, true, true, nullptr},
    {nullptr, kUpdateFreshOrLegacy, 0, true, false, "PatData.db not found"},
    {"", nullptr, 0, false, false, "DBUpdErr E2: Error getting database version."},
    {"1.6", kUpdateWithVersionCheck, 0, false, false, "Error in checking database update state."},
    {"1.6", kUpdateWithVersionCheck, 3, true, false, "DBUpdErr E5: The database updater failed with 3"},
};

TEST(DatabaseSetTest, VersionTagsDecideTheUpdaterRun) {
  for (const VersionCase& c : kVersionCases) {
    SCOPED_TRACE(c.tag == nullptr ? "no SysData.db" : c.tag);
    DataSetGuard guard;
    if (c.tag != nullptr) MakeSet(guard, c.tag);
    SetRun run;
    // This updater never touches the files. The set tagged 2.6.1 therefore opens on exit status
    // and DBUpdState alone, with its tag unchanged; refusing a foreign major version is left to
    // the real dbu.
    const auto stand_in = [&c](const std::string&) {
      if (c.leaves_state) WriteUpdateState(1);
      return c.updater_exit;
    };
    DatabaseSet set(Config(guard, run, stand_in));
    EXPECT_EQ(set.Open(), c.opens) << ::testing::PrintToString(run.lines);
    EXPECT_EQ(set.connection() != nullptr, c.opens);
    EXPECT_EQ(run.updater_arguments,
              c.argument == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.argument});
    if (c.logged != nullptr) EXPECT_TRUE(Logged(run, c.logged)) << ::testing::PrintToString(run.lines);
  }
}

TEST(DatabaseSetTest, HangingUpdaterIsEndedAtTheTimeOutAndTheSetStaysClosed) {
  DataSetGuard guard;
  const std::filesystem::path hanging = guard.path() / "dbu";
  // With exec the shell becomes the sleep itself, so ending the one process ends the wait and
  // leaves no child behind.
  std::ofstream(hanging) << "#!/bin/sh\nexec sleep 30\n";
  ::chmod(hanging.c_str(), 0700);
  SetRun run;
  const auto started = std::chrono::steady_clock::now();
  DatabaseSet set(Config(guard, run, UpdaterRunner(hanging, guard.data(), std::chrono::milliseconds(300))));
  EXPECT_FALSE(set.Open());
  // The limit lies between the 300 ms time-out and the 30 s sleep: staying under it proves that
  // the updater was ended and not waited for, with room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_TRUE(Logged(run, "DBUpdErr E4: The database updater did not end in time"));
  EXPECT_EQ(set.connection(), nullptr);
}

TEST(DatabaseSetTest, WrongKeyOpensNothingAndLeavesEveryFile) {
  DataSetGuard guard;
  MakeSet(guard, "1.6.1");
  std::map<std::string, std::string> before;
  for (const SetFile& file : SetFiles()) before[file.file] = Bytes(guard.data() / file.file);
  SetRun run;
  DatabaseSetConfig config = Config(guard, run, RealUpdater(guard));
  // Only the set gets this key; the files were made with the one in kTestSecrets.
  config.secrets.key = "1111111111";
  DatabaseSet set(std::move(config));
  EXPECT_FALSE(set.Open());
  // 26 is SQLITE_NOTADB, which SQLCipher reports when a key does not decrypt the file. It must not
  // be taken for a missing or old set, so no updater run may follow.
  EXPECT_TRUE(Logged(run, "DB: 26:")) << ::testing::PrintToString(run.lines);
  EXPECT_TRUE(run.updater_arguments.empty());
  for (const SetFile& file : SetFiles()) EXPECT_EQ(Bytes(guard.data() / file.file), before[file.file]) << file.file;
}

TEST(DatabaseSetTest, JournalRowsReadBackOnTheCommandLine) {
  DataSetGuard guard;
  SetRun run;
  DatabaseSet set(Config(guard, run, RealUpdater(guard)));
  ASSERT_TRUE(set.Open());
  ASSERT_TRUE(WriteJournalRow(*set.connection(), "tblLoad", 42, "INSERT").ok());
  ASSERT_TRUE(WriteJournalRow(*set.connection(), "tblUser", 0, "UPDATE").ok());
  ASSERT_TRUE(WriteJournalRow(*set.connection(), "tblInstruments", 7, "DELETE").ok());
  // The set is still open while another process reads the file, so each row must be committed by
  // the time WriteJournalRow returns. List mode is set explicitly because the expected text relies
  // on its "|" between columns.
  const auto rows = CipherShell(guard.data() / "SysData.db", kTestSecrets.key,
                                ".mode list\nSELECT * FROM tblUpdateExch ORDER BY rowid;");
  EXPECT_EQ(rows.output,
            "tblLoad|42|INSERT|SERVER|ORLAN\ntblUser|0|UPDATE|SERVER|ORLAN\ntblInstruments|7|DELETE|SERVER|ORLAN\n");
}

}  // namespace
}  // namespace kelo::controller::data

namespace kelo::controller::data {
namespace {

// An older set as another program left it, made on the command line.
struct OldSet {
  const char* tag;
  const char* process_table;  // tblProcess as that version declared it
  bool opens;
};

// The first set declares ProcID as text, which must become an integer; the second has a column of
// its own, which must survive. The third differs from the schema mainly by its tag: dbu converts
// an empty tag, "1" and tags starting with "1.", so 2.6.1 is refused.
const OldSet kOldSets[] = {
    {"1.6", "CREATE TABLE tblProcess (ProcID TEXT, ProcKeloID TEXT, fkProcLoadID INTEGER);", true},
    {"1.6.2", "CREATE TABLE tblProcess (ProcID INTEGER PRIMARY KEY, ProcKeloID TEXT, fkProcLoadID INTEGER, "
              "ProcExtra TEXT);", true},
    {"2.6.1", "CREATE TABLE tblProcess (ProcID INTEGER PRIMARY KEY, ProcKeloID TEXT, fkProcLoadID INTEGER);", false},
};

TEST(DatabaseSetTest, DbuBringsOlderSetsToTheSchemaWithEveryRow) {
  for (const OldSet& old : kOldSets) {
    SCOPED_TRACE(old.tag);
    DataSetGuard guard;
    // The ASSERT inside returns from the lambda only, so the test goes on to the next file after a
    // failure.
    const auto made = [&](const char* file, const std::string& sql) {
      const auto result = CipherShell(guard.data() / file, kTestSecrets.key, sql);
      ASSERT_EQ(result.status, 0) << result.output;
    };
    // TopLevel is left out on purpose: the update has to add it, and the check further down reads
    // its default from this row.
    made("PatData.db",
         "CREATE TABLE tblPatientProcess (fkPatVDDSID INTEGER, fkPPProcID INTEGER, fkPPInstrID INTEGER, "
         "CounterID INTEGER); INSERT INTO tblPatientProcess VALUES (1, 12, 0, 0);");
    // The quoted '12' suits each declaration: a TEXT column keeps it as text, while an INTEGER
    // PRIMARY KEY stores it as the number 12.
    made("ProcData.db", std::string(old.process_table) +
                            "INSERT INTO tblProcess (ProcID, ProcKeloID, fkProcLoadID) VALUES ('12', 'A123456', 3);");
    made("MastData.db", "CREATE TABLE tblUser (UserID INTEGER PRIMARY KEY, UserName TEXT);"
                        "INSERT INTO tblUser VALUES (5, 'Muster');");
    made("SysData.db", std::string("CREATE TABLE tblDBVersion (DBVersionName TEXT, DBVersionTag TEXT);"
                                   "INSERT INTO tblDBVersion VALUES ('KELO_ASSIGN', '") +
                           old.tag + "');");
    made("OrlanSys.db", "CREATE TABLE tblOrlanSettings (SettingName TEXT PRIMARY KEY, SettingValue TEXT);");
    std::map<std::string, std::string> before;
    for (const SetFile& file : SetFiles()) before[file.file] = Bytes(guard.data() / file.file);
    SetRun run;
    DatabaseSet set(Config(guard, run, RealUpdater(guard)));
    ASSERT_EQ(set.Open(), old.opens) << ::testing::PrintToString(run.lines);
    EXPECT_EQ(run.updater_arguments, std::vector<std::string>{kUpdateWithVersionCheck});
    if (!old.opens) {
      // The controller starts dbu for 2.6.1 as well, and the refusal comes back as exit status 4.
      EXPECT_TRUE(Logged(run, "DBUpdErr E5: The database updater failed with 4"));
      // dbu compares the tag after opening the files and before applying the schema to the first
      // of them, so a refused set must be the same byte for byte.
      for (const SetFile& file : SetFiles()) EXPECT_EQ(Bytes(guard.data() / file.file), before[file.file]) << file.file;
      continue;
    }
    // Joins the first column of the result rows, with ";" after each. No row gives an empty text,
    // while one empty value gives ";", so the two can be told apart.
    const auto rows = [&](const std::string& sql) {
      auto statement = set.connection()->Prepare(sql);
      EXPECT_TRUE(statement) << sql;
      std::string text;
      while (statement && statement->Step() == kelo::sqlite::Statement::StepResult::kRow) {
        text += statement->ColumnText(0) + ";";
      }
      return text;
    };
    // The process id compares with a text of digits once it is an integer.
    EXPECT_EQ(rows("SELECT typeof(ProcID) || ':' || ProcKeloID FROM tblProcess WHERE ProcID = '12'"),
              "integer:A123456;");
    // The 1.6.2 set ends at 1.6.1 too: the updater writes its own version and does not only count
    // upwards.
    EXPECT_EQ(rows("SELECT DBVersionTag FROM tblDBVersion"), "1.6.1;");
    EXPECT_EQ(rows("SELECT UserName FROM tblUser"), "Muster;");
    // Rows of the older set hold the column's default.
    EXPECT_EQ(rows("SELECT coalesce(TopLevel, 'null') FROM tblPatientProcess"), "0;");
    EXPECT_EQ(rows("SELECT count(*) FROM vwPatSelectStd2"), "0;");
    // count(ProcExtra) skips nulls, and the old row never filled that column, hence 0. That the
    // statement compiles at all shows that the extra column was kept.
    if (std::string_view(old.tag) == "1.6.2") EXPECT_EQ(rows("SELECT count(ProcExtra) FROM tblProcess"), "0;");
  }
}

}  // namespace
}  // namespace kelo::controller::data

namespace kelo::controller::data {
namespace {

// Follows the legacy path of the updater: opening with the key fails as "not a database", the
// plain open succeeds, and the content is exported into a keyed copy that takes the file's name.
TEST(DatabaseSetTest, SetWithoutKeyIsKeyedWithItsRows) {
  DataSetGuard guard;
  for (const SetFile& file : SetFiles()) {
    kelo::sqlite::Database plain;
    ASSERT_TRUE(plain.OpenKeyed((guard.data() / file.file).string(), "").ok());
    ASSERT_TRUE(plain.Run("CREATE TABLE tblLegacy (Kept TEXT); INSERT INTO tblLegacy VALUES ('row of " +
                          std::string(file.file) + "');")
                    .ok());
  }
  SetRun run;
  DatabaseSet set(Config(guard, run, RealUpdater(guard)));
  ASSERT_TRUE(set.Open()) << ::testing::PrintToString(run.lines);
  EXPECT_EQ(run.updater_arguments, std::vector<std::string>{kUpdateFreshOrLegacy});
  for (const SetFile& file : SetFiles()) {
    // The row's text would be readable in an unencrypted file. Its absence here and its return
    // through the keyed shell below show together that the content was encrypted and not lost.
    EXPECT_EQ(Bytes(guard.data() / file.file).find("row of"), std::string::npos) << file.file;
    EXPECT_EQ(CipherShell(guard.data() / file.file, kTestSecrets.key, "SELECT Kept FROM tblLegacy;").output,
              "row of " + std::string(file.file) + "\n");
  }
}

}  // namespace
}  // namespace kelo::controller::data

namespace kelo::controller::data {
namespace {

using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::sys::testing::ScopedMask;

// Every file of the data folder with its mode: "<name> <octal>" a line.
std::string ModesIn(const std::filesystem::path& folder) {
  // Sorted by name, because directory_iterator promises no order. A file left over in the folder,
  // such as a ".keyed" copy, would add a line and fail the comparison.
  std::map<std::string, mode_t> modes;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    struct stat status {};
    if (::lstat(entry.path().c_str(), &status) == 0) modes[entry.path().filename().string()] = status.st_mode & 07777;
  }
  std::ostringstream lines;
  for (const auto& [name, mode] : modes) lines << name << " " << std::oct << mode << "\n";
  return lines.str();
}

// The set is the group's to write whoever makes it: the controller, whose
// mask is 007, through its updater, and dbu run by hand under the shell's
// 022; a file that was there keeps the mode it had, also when it is keyed
// anew.
TEST(DatabaseSetTest, TheSetsFilesAreTheGroupsToWriteAndAFileThereKeepsItsMode) {
  // Mask 007 leaves 0660 as it is, but 022 would turn it into 0640. The 660 expected of dbu run by
  // hand therefore needs more than the mask inherited from the shell.
  const std::string fresh = "MastData.db 660\nOrlanSys.db 660\nPatData.db 660\nProcData.db 660\nSysData.db 660\n";
  const struct {
    const char* who;
    mode_t mask;
    bool controller;
    bool legacy_file;  // PatData.db there without key, its owner's alone
    std::string modes;
  } cases[] = {
      {"the controller", 007, true, false, fresh},
      {"dbu by hand", 022, false, false, fresh},
      {"dbu by hand over a legacy file", 022, false, true,
       "MastData.db 660\nOrlanSys.db 660\nPatData.db 600\nProcData.db 660\nSysData.db 660\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    DataSetGuard guard;
    if (c.legacy_file) {
      kelo::sqlite::Database plain;
      ASSERT_TRUE(plain.OpenKeyed((guard.data() / "PatData.db").string(), "").ok());
      ASSERT_TRUE(plain.Run("CREATE TABLE tblLegacy (Kept TEXT);").ok());
      ASSERT_EQ(::chmod((guard.data() / "PatData.db").c_str(), 0600), 0);
    }
    // Set after the legacy file is prepared, so it bears only on the run itself. Child processes
    // inherit the mask, which is how it reaches dbu in both branches.
    const ScopedMask mask(c.mask);
    if (c.controller) {
      SetRun run;
      DatabaseSet set(Config(guard, run, RealUpdater(guard)));
      ASSERT_TRUE(set.Open()) << ::testing::PrintToString(run.lines);
    } else {
      const auto run = RunCommand(Quoted(kDbu) + " UpdFreshOrLegacy " + Quoted(guard.data()));
      ASSERT_EQ(run.status, 0) << run.output;
    }
    EXPECT_EQ(ModesIn(guard.data()), c.modes);
  }
}

}  // namespace
}  // namespace kelo::controller::data
