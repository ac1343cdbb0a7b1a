// The timer's database tasks on two connections, main and memory.
#include "programs/orlan/window/timer_tasks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/orlan/window/tests/cli_database.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

// Gives each test a main database file with two instruments and an empty list of copies, and a
// separate in-memory database to receive the copies.
class TimerTasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::OpenCliMade(main_, folder_.path() / "main.db",
                         "CREATE TABLE tblTempTables(TmpTableName, TmpTableDDL, TmpTableSelector, TmpTablePostProcess);"
                         "CREATE TABLE tblInstruments(InstrID INTEGER, InstrName TEXT);"
                         "INSERT INTO tblInstruments VALUES (1, 'O''Brien clamp'), (2, 'C:\\tray\\2');"
                         "CREATE TABLE tblUpdateExch(UpdTarget TEXT, UpdTableName TEXT);");
    ASSERT_TRUE(memory_.Open(":memory:"));
  }
  // Adds one row to the list of copies. The texts are bound, not put into the SQL, so a DDL or
  // selector containing quotes arrives unchanged.
  void AddCopy(const std::string& name, const std::string& ddl, const std::string& selector) {
    auto insert = main_.Prepare("INSERT INTO tblTempTables VALUES (?1, ?2, ?3, '')");
    ASSERT_TRUE(insert && insert->BindText(1, name) && insert->BindText(2, ddl) && insert->BindText(3, selector));
    ASSERT_EQ(insert->Step(), kelo::sqlite::Statement::StepResult::kDone);
  }
  // Returns the first column of each row as text, so a count of two comes back as "2". A query
  // that cannot be prepared gives an empty list, the same as one without rows.
  std::vector<std::string> Column(const kelo::sqlite::Database& db, const std::string& sql) {
    std::vector<std::string> values;
    auto select = db.Prepare(sql);
    while (select && select->Step() == kelo::sqlite::Statement::StepResult::kRow) values.push_back(select->ColumnText(0));
    return values;
  }

  // Declared before the databases, so main_ is destroyed before the folder that holds its file.
  kelo::sys::testing::TempFolder folder_{"orlan_timer_tasks"};
  kelo::sqlite::Database main_;
  kelo::sqlite::Database memory_;
};

TEST_F(TimerTasksTest, ACopyKeepsApostrophesAndBackslashesAndIsRefilledWhole) {
  AddCopy("tblInstruments", "CREATE TABLE tblInstruments(InstrID INTEGER, InstrName TEXT)",
          "SELECT InstrID, InstrName FROM tblInstruments");
  ASSERT_TRUE(LoadTempTables(main_, memory_).ok);
  EXPECT_EQ(Column(memory_, "SELECT InstrName FROM tblInstruments ORDER BY InstrID"),
            (std::vector<std::string>{"O'Brien clamp", "C:\\tray\\2"}));

  // A row is taken out of the source and the copy made again. The old copy still holds both rows,
  // so only a rebuild, not an added insert, leaves the single row expected.
  ASSERT_TRUE(main_.Execute("DELETE FROM tblInstruments WHERE InstrID = 1"));
  ASSERT_TRUE(CopyTempTable(main_, memory_, "tblInstruments").ok);
  EXPECT_EQ(Column(memory_, "SELECT InstrName FROM tblInstruments"), (std::vector<std::string>{"C:\\tray\\2"}));
}

TEST_F(TimerTasksTest, ACopyThatFailsHalfWayLeavesNothingOfItself) {
  // The source has no key and accepts a second row with InstrID 1, but the copy declares InstrID
  // as primary key. In the order 1, 1, 2 the first row goes in and the second is refused, so the
  // failure comes with the copy partly filled.
  ASSERT_TRUE(main_.Execute("INSERT INTO tblInstruments VALUES (1, 'again')"));
  AddCopy("tblInstruments", "CREATE TABLE tblInstruments(InstrID INTEGER PRIMARY KEY, InstrName TEXT)",
          "SELECT InstrID, InstrName FROM tblInstruments ORDER BY InstrID");
  const TaskOutcome loaded = LoadTempTables(main_, memory_);
  EXPECT_FALSE(loaded.ok);
  // 19 is SQLite's constraint error, placed between the step's code and the message.
  EXPECT_EQ(loaded.failure.rfind("EIR1: 19:", 0), 0u) << loaded.failure;
  // Creating a table is part of the transaction in SQLite, so the rollback removes the table along
  // with its first row.
  EXPECT_TRUE(Column(memory_, "SELECT name FROM sqlite_master WHERE name = 'tblInstruments'").empty());
}

TEST_F(TimerTasksTest, StoredSqlRunsOnlyInItsOwnShape) {
  struct Case {
    const char* name;
    const char* ddl;
    const char* selector;
  };
  // Each case breaks one rule: a name that is no identifier, a DDL that does not create, a DDL
  // that creates another table, and a selector that is no SELECT.
  const Case cases[] = {
      {"tblX; DROP TABLE tblInstruments", "CREATE TABLE tblX(a)", "SELECT 1"},
      {"tblX", "DROP TABLE tblInstruments", "SELECT 1"},
      {"tblX", "CREATE TABLE tblOther(a)", "SELECT 1"},
      {"tblX", "CREATE TABLE tblX(a)", "DELETE FROM tblInstruments"},
  };
  for (const Case& c : cases) {
    // The list is emptied each time because loading stops at the first failing row; a row left
    // from the last case would hide the new one.
    ASSERT_TRUE(main_.Execute("DELETE FROM tblTempTables"));
    AddCopy(c.name, c.ddl, c.selector);
    EXPECT_FALSE(LoadTempTables(main_, memory_).ok) << c.name << " / " << c.ddl << " / " << c.selector;
  }
  EXPECT_EQ(Column(main_, "SELECT COUNT(*) FROM tblInstruments"), (std::vector<std::string>{"2"}));
  EXPECT_TRUE(Column(memory_, "SELECT name FROM sqlite_master").empty());
}

TEST_F(TimerTasksTest, ExactlyTheNoticesReadAreDeletedAndOneWrittenMeanwhileWaits) {
  // The trigger adds a notice for this program inside the very transaction that deletes the first
  // one. It was not among the rows read, so it must survive and turn up in the next call; the KELO
  // row is not this program's and must stay throughout.
  ASSERT_TRUE(main_.Run("INSERT INTO tblUpdateExch VALUES ('ORLAN', 'TBLINSTRUMENTS'), ('KELO', 'tblLoad');"
                        // Another program's notice arriving while the read ones are deleted.
                        "CREATE TRIGGER arrives AFTER DELETE ON tblUpdateExch WHEN OLD.UpdTableName = 'TBLINSTRUMENTS'"
                        " BEGIN INSERT INTO tblUpdateExch VALUES ('ORLAN', 'tblUser'); END;")
                  .ok());
  const Notices first = TakeNotices(main_);
  ASSERT_TRUE(first.outcome.ok) << first.outcome.failure;
  EXPECT_EQ(first.tables, (std::vector<std::string>{"TBLINSTRUMENTS"}));
  const Notices next = TakeNotices(main_);
  EXPECT_EQ(next.tables, (std::vector<std::string>{"tblUser"}));
  EXPECT_EQ(Column(main_, "SELECT UpdTarget FROM tblUpdateExch"), (std::vector<std::string>{"KELO"}));
  EXPECT_TRUE(TakeNotices(main_).tables.empty());
}

TEST_F(TimerTasksTest, TheDefaultStateIconFollowsTheIconSet) {
  ASSERT_TRUE(main_.Execute("CREATE TABLE tblSystemSettings(SysSetName TEXT, SysSetValue TEXT)"));
  // With no ICON_SET row the first icon applies; only the value 2 switches to the other.
  EXPECT_EQ(DefaultStateIcon(main_), "CLEAN_G.PNG");
  ASSERT_TRUE(main_.Execute("INSERT INTO tblSystemSettings VALUES ('ICON_SET', '2')"));
  EXPECT_EQ(DefaultStateIcon(main_), "CLEAN_B.PNG");
}

TEST_F(TimerTasksTest, OnlyStateThreeTakesTheDefaultIconAndAMissingRowIsTold) {
  ASSERT_TRUE(main_.Run("CREATE TABLE tblSystemSettings(SysSetName TEXT, SysSetValue TEXT);"
                        "CREATE TABLE tblInstrStatDomain(InstrStatID INTEGER, IconFile TEXT);"
                        "INSERT INTO tblInstrStatDomain VALUES (2, 'x.png'), (3, 'old.png');")
                  .ok());
  StateIconOutcome icon = SetDefaultStateIcon(main_);
  EXPECT_TRUE(icon.outcome.ok);
  EXPECT_FALSE(icon.unchanged);
  EXPECT_FALSE(icon.second_list);
  EXPECT_EQ(Column(main_, "SELECT IconFile FROM tblInstrStatDomain ORDER BY InstrStatID"),
            (std::vector<std::string>{"x.png", "CLEAN_G.PNG"}));

  // With state 3 gone the update matches no row. That counts as success, and the missing row is
  // told through unchanged.
  ASSERT_TRUE(main_.Run("INSERT INTO tblSystemSettings VALUES ('ICON_SET', '2');"
                        "DELETE FROM tblInstrStatDomain WHERE InstrStatID = 3;")
                  .ok());
  icon = SetDefaultStateIcon(main_);
  EXPECT_TRUE(icon.outcome.ok);
  EXPECT_TRUE(icon.unchanged);
  EXPECT_TRUE(icon.second_list);

  ASSERT_TRUE(main_.Execute("DROP TABLE tblInstrStatDomain"));
  icon = SetDefaultStateIcon(main_);
  EXPECT_FALSE(icon.outcome.ok);
  // 1 is SQLite's general error, here for the dropped table, met while the update is being
  // prepared.
  EXPECT_EQ(icon.outcome.failure.rfind("EII1: 1:", 0), 0u) << icon.outcome.failure;
}

}  // namespace
}  // namespace kelo::orlan
