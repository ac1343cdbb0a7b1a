// The set the built updater makes, read back with the sqlcipher command
// line as the companion programs' files are read at a site.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::controller::dbu {
namespace {

using kelo::controller::data::testing::DataSetGuard;
using kelo::controller::data::testing::kTestSecrets;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

// The answer of the command line without the "ok" of its key pragma.
std::string Read(const std::filesystem::path& file, const std::string& sql) {
  // The set is encrypted, so each read opens the file with the test key in a command of its own;
  // nothing attached or made in memory by one call is there in the next.
  const auto result = kelo::sqlite::testing::CipherShell(file, kTestSecrets.key, sql);
  EXPECT_EQ(result.status, 0) << result.output;
  // rfind with position 0 only matches at the start, so "ok\n0\n" becomes "0\n" and an "ok"
  // further on stays. Statements that give no rows come back as "", which the writing calls below
  // compare with.
  return result.output.rfind("ok\n", 0) == 0 ? result.output.substr(3) : result.output;
}

// Each test gets a fixture object and so a guard of its own, filled by one run of the updater
// before the body starts. What one test writes into its set is not seen by the others.
class DbuTablesTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a set that was not made is reported
  // once and not as a row of failed reads.
  void SetUp() override { ASSERT_EQ(Update(), 0); }

  // The status is both expected here, where the program's output can be shown, and returned, so
  // that the callers can stop the test on it.
  int Update() {
    const auto run = RunCommand(Quoted(std::string(KELO_BIN_DIR) + "/dbu") + " UpdFreshOrLegacy " + Quoted(set_.data()));
    EXPECT_EQ(run.status, 0) << run.output;
    return run.status;
  }
  std::filesystem::path File(const char* name) const { return set_.data() / name; }

  DataSetGuard set_;
};

// The tables and columns the assignment program, its settings dialog and
// the release dialog read, and the file each stands in.
TEST_F(DbuTablesTest, AFreshSetHasEveryTableTheCompanionsReadWithItsColumns) {
  struct Case {
    const char* file;
    const char* table;
    // Names parted by commas without blanks: the loop below splits at the comma and compares each
    // piece as it stands.
    const char* columns;  // the columns read
  };
  const Case cases[] = {
      {"MastData.db", "tblUser", "UserDeleted,UserGroup,UserID,UserText"},
      {"MastData.db", "tblInstrStatDomain", "IconFile,InstrStatID"},
      {"MastData.db", "tblInstruments", "InstrID,InstrIsContainer,InstrIsDeleted,InstrIsTemplate,InstrName"},
      {"SysData.db", "tblUpdateExch", "UpdTableName,UpdTarget"},
      {"SysData.db", "tblSystemSettings",
       "SysSetDescrDE,SysSetDescrEN,SysSetName,SysSetType,SysSetUserEditable,SysSetValue"},
      {"SysData.db", "tblRovuEnabled", "RovuActive"},
      {"OrlanSys.db", "tblTempTables", "TmpTableDDL,TmpTableName,TmpTablePostProcess,TmpTableSelector"},
      {"OrlanSys.db", "tblOrlanQueries", "QuerySQL,QueryName"},
  };
  for (const Case& c : cases) {
    const std::string table = c.table;
    // Two statements in one call: the first prints the table's name if it exists, the second one
    // line per column, such as "0|RovuActive|INTEGER|0||0". For an unknown table neither prints
    // anything.
    const std::string shown = Read(File(c.file), "SELECT name FROM sqlite_master WHERE type = 'table' AND name = '" +
                                                     table + "'; PRAGMA table_info(" + table + ");");
    // A missing table ends the test, as its columns could not be looked for; a missing column is
    // only noted, so that one run names all that the table lacks.
    ASSERT_EQ(shown.rfind(table + "\n", 0), 0u) << c.file << " lacks " << table << ": " << shown;
    std::stringstream columns(c.columns);
    for (std::string column; std::getline(columns, column, ',');) {
      // The bars on both sides make the whole name count: "|UserID|" is not found in a column that
      // merely begins or ends with UserID.
      EXPECT_NE(shown.find("|" + column + "|"), std::string::npos) << c.file << " " << table << " lacks " << column;
    }
  }
}

TEST_F(DbuTablesTest, AFreshSetStartsWithTheSettingsTheSwitchAndTheInstrumentCopy) {
  EXPECT_EQ(Read(File("SysData.db"), "SELECT SysSetName, SysSetValue, SysSetType FROM tblSystemSettings"
                                     " WHERE SysSetName IN ('ICON_SET', 'USER_FIELD1', 'VERSION_FLAG')"
                                     " ORDER BY SysSetName;"),
            "ICON_SET|1|2\nUSER_FIELD1|User field 1|3\nVERSION_FLAG|VUR|3\n");
  // One "0" line shows two things: the switch starts off, and its table holds exactly one row.
  EXPECT_EQ(Read(File("SysData.db"), "SELECT RovuActive FROM tblRovuEnabled;"), "0\n");
  // The processing states the programs set and the editor offers.
  EXPECT_EQ(Read(File("MastData.db"), "SELECT InstrStatID, InstrStatText, IconFile, ResContainer FROM tblInstrStatDomain"
                                      " ORDER BY InstrStatID;"),
            "0|Unknown|XX_X.PNG|InstrRes.dlr\n1|Unsterile|XX_R.PNG|InstrRes.dlr\n2|Disinfected|XX_Y.PNG|InstrRes.dlr\n"
            "3|Sterile|CLEAN_G.PNG|InstrRes.dlr\n4|Collective instrument|XX_T.PNG|InstrRes.dlr\n");
  // The copy's statements as the program runs them: its table made in a
  // database of its own, then filled from the instruments of the set.
  const auto copy_column = [&](const char* column) {
    const std::string text = Read(File("OrlanSys.db"), std::string("SELECT ") + column +
                                                           " FROM tblTempTables WHERE TmpTableName = 'tblInstruments';");
    // Takes off the newline that ends the row. With an empty answer size() - 1 wraps round to npos
    // and the text stays empty, which the check of the statement's beginning then reports.
    return text.substr(0, text.size() - 1);
  };
  std::string ddl = copy_column("TmpTableDDL");
  const std::string selector = copy_column("TmpTableSelector");
  // The replacement below works by position and relies on this beginning: "CREATE TABLE " is 13
  // characters long, so the name that follows becomes copy.tblInstruments.
  ASSERT_EQ(ddl.rfind("CREATE TABLE tblInstruments ", 0), 0u) << ddl;
  ddl.replace(0, 13, "CREATE TABLE copy.");
  // The selector names tblInstruments without a schema, and SQLite looks in the main database
  // before attached ones, so it reads the set's table and not the empty copy. The insert names no
  // columns: it works only while the copy's declaration and the selector list the same columns in
  // the same order.
  EXPECT_EQ(Read(File("MastData.db"), "INSERT INTO tblInstruments (InstrName, InstrIsDeleted) VALUES ('Forceps', 0);"
                                      " ATTACH ':memory:' AS copy; " + ddl + "; INSERT INTO copy.tblInstruments " +
                                      selector + "; SELECT InstrName, InstrIsDeleted FROM copy.tblInstruments;"),
            "Forceps|0\n");
}

// The view's query in each language reads both trails: the program's own
// entries open (column 8 is 1), the controller's do not (0); newest first.
TEST_F(DbuTablesTest, TheAuditTrailQueryOfEachLanguageListsBothTrails) {
  const std::string sys = File("SysData.db").string();
  // The two rows differ in date, level and trail, so that order, level names and the last column
  // can all be told from the answer. The controller's row gets no id; as the first of its table it
  // has rowid 1, which the query shows in the id's place.
  ASSERT_EQ(Read(File("OrlanSys.db"),
                 "INSERT INTO tblOrlanTrail (EntryID, EntryDate, EntryTime, EntryText, EntryUserName, EntryLevel)"
                 " VALUES (7, '2026-03-02', '10:00:00', 'Login: alice', 'alice', 4);"
                 " ATTACH '" + sys + "' AS sys KEY '" + kTestSecrets.key + "';"
                 " INSERT INTO sys.tblAuditTrail (EntryDate, EntryTime, EntryText, EntryUserName, EntryLevel)"
                 " VALUES ('2026-03-01', '09:00:00', 'Released', 'bob', 1);"),
            "");
  // The second word is the name of level 1, which the controller's entry has; the name of level 4,
  // for the program's own entry, is chosen in the expected text.
  for (const auto& [language, error] : {std::pair{"DE", "Fehler"}, std::pair{"EN", "Error"}}) {
    const std::string query = Read(File("OrlanSys.db"), std::string("SELECT QuerySQL FROM tblOrlanQueries"
                                                                     " WHERE QueryName = 'qryAuditTrail") +
                                                            language + "';");
    // Must hold before the next step, which cuts the last character off the query.
    ASSERT_FALSE(query.empty()) << language;
    // The stored query names its tables without a schema, so tblAuditTrail is found only because
    // SysData.db is attached. The newline after the query gives way to a semicolon. Neither row
    // has a remark, hence the empty field between the text and the level.
    EXPECT_EQ(Read(File("OrlanSys.db"), "ATTACH '" + sys + "' AS sys KEY '" + kTestSecrets.key + "'; " +
                                            query.substr(0, query.size() - 1) + ";"),
              "7|2026-03-02|10:00:00|alice|Login: alice||" + std::string(language == std::string("DE") ? "Ereignis"
                                                                                                        : "Event") +
                  "|KeloAssign plus|1\n1|2026-03-01|09:00:00|bob|Released||" + error + "|Kelo Controller|0\n")
        << language;
  }
}

// A later run, as at every update, keeps what the site set and added.
TEST_F(DbuTablesTest, ALaterRunKeepsTheSitesValuesAndRows) {
  // Three kinds of change to meet the second run: a starting row with another value, the switch
  // turned on, and a row whose key is not among the starting ones.
  ASSERT_EQ(Read(File("SysData.db"), "UPDATE tblSystemSettings SET SysSetValue = '2' WHERE SysSetName = 'ICON_SET';"
                                     " UPDATE tblRovuEnabled SET RovuActive = 1;"
                                     " INSERT INTO tblSystemSettings (SysSetName, SysSetValue) VALUES ('SITE', 'x');"),
            "");
  ASSERT_EQ(Read(File("OrlanSys.db"), "UPDATE tblOrlanQueries SET QuerySQL = 'SELECT 1' WHERE QueryName ="
                                      " 'qryAuditTrailEN';"),
            "");
  // State 3 is changed, state 2 deleted and state 7 added, so that each can be told apart after
  // the next run.
  ASSERT_EQ(Read(File("MastData.db"), "UPDATE tblInstrStatDomain SET InstrStatText = 'Steril', IconFile = 'CLEAN_B.PNG'"
                                      " WHERE InstrStatID = 3; DELETE FROM tblInstrStatDomain WHERE InstrStatID = 2;"
                                      " INSERT INTO tblInstrStatDomain (InstrStatID, InstrStatText) VALUES (7, 'Site');"),
            "");
  ASSERT_EQ(Update(), 0);
  // The deleted state 2 is back, because a starting row is added whenever its key is missing; a
  // site cannot remove one for good. State 3 keeps its changed text and icon, and state 7 its
  // empty icon.
  EXPECT_EQ(Read(File("MastData.db"), "SELECT InstrStatID, InstrStatText, IconFile FROM tblInstrStatDomain"
                                      " WHERE InstrStatID IN (2, 3, 7) ORDER BY InstrStatID;"),
            "2|Disinfected|XX_Y.PNG\n3|Steril|CLEAN_B.PNG\n7|Site|\n");
  // group_concat puts all rows of the switch on one line: a second starting row beside the site's
  // would show as two values with a comma, not as "1".
  EXPECT_EQ(Read(File("SysData.db"), "SELECT SysSetName, SysSetValue FROM tblSystemSettings"
                                     " WHERE SysSetName IN ('ICON_SET', 'SITE') ORDER BY SysSetName;"
                                     " SELECT group_concat(RovuActive) FROM tblRovuEnabled;"),
            "ICON_SET|2\nSITE|x\n1\n");
  // The count guards against a second row of the same name; with a single row the text beside it
  // is that row's.
  EXPECT_EQ(Read(File("OrlanSys.db"), "SELECT count(*), QuerySQL FROM tblOrlanQueries WHERE QueryName ="
                                      " 'qryAuditTrailEN';"),
            "1|SELECT 1\n");
}

// Run by hand under the shell's open mask, dbu makes the set as the
// controller (which runs it under its own mask) does: nothing of it for
// other accounts.
TEST(Dbu, ASetMadeByHandUnderAnOpenMaskIsClosedToOthers) {
  // A plain TEST, not one of the fixture: SetUp would already have made the set under the mask the
  // test program was started with, and the files would not be made anew under the open one.
  DataSetGuard set;
  // A child process inherits the mask, so dbu starts with 022, which by itself leaves new files
  // readable to everyone; only the mask dbu sets for itself can close them.
  const kelo::sys::testing::ScopedMask open_mask(022);
  const auto run = RunCommand(Quoted(std::string(KELO_BIN_DIR) + "/dbu") + " UpdFreshOrLegacy " + Quoted(set.data()));
  ASSERT_EQ(run.status, 0) << run.output;
  // Without a set the next check would have nothing to find open and could pass for the wrong
  // reason.
  ASSERT_TRUE(std::filesystem::exists(set.data() / "SysData.db"));
  EXPECT_EQ(kelo::sys::testing::OpenToOthers(set.data()), "");
}

}  // namespace
}  // namespace kelo::controller::dbu
