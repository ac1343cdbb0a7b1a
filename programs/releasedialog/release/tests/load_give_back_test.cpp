// Giving a packed load back on databases written and read by the sqlite3
// shell: only the load this dialog marked, always with its journal row,
// and nothing of it when a part fails.
#include "programs/releasedialog/release/load_give_back.h"

#include <gtest/gtest.h>

#include <string>

#include "programs/releasedialog/testing/sqlite_fixture.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::release {
namespace {

constexpr char kLoads[] =
    "CREATE TABLE tblLoad (LoadID INTEGER, LoadAssignedDevice INTEGER, fkLoadProcID INTEGER, "
    "LoadAssignedProcess INTEGER, LoadXMLFile TEXT);"
    "INSERT INTO tblLoad VALUES (11, 9, 0, -1, '<OrlanData/>'), (12, 9, 0, 0, '<OrlanData/>');";
constexpr char kJournal[] =
    "CREATE TABLE tblUpdateExch (UpdTableName TEXT, UpdItemID INTEGER, UpdAction TEXT, UpdSource TEXT, "
    "UpdTarget TEXT);";

class LoadGiveBackTest : public ::testing::Test {
 protected:
  void Make(const std::string& sql) {
    ASSERT_EQ(testing::MakeDatabase(file_, sql), "");
    ASSERT_TRUE(database_.Open(file_.string()));
  }
  std::string Shell(const std::string& sql) {
    return kelo::sys::testing::RunCommand("sqlite3 -batch " + kelo::sys::testing::Quoted(file_) + " \"" + sql + "\"")
        .output;
  }
  std::string Loads() { return Shell("SELECT LoadID, LoadAssignedProcess FROM tblLoad ORDER BY LoadID;"); }

  kelo::sys::testing::TempFolder folder_{"release_give_back"};
  std::filesystem::path file_ = folder_.path() / "ProcData.db";
  kelo::sqlite::Database database_;
};

TEST_F(LoadGiveBackTest, OnlyAMarkedLoadIsGivenBackWithItsJournalRow) {
  Make(std::string(kLoads) + kJournal);
  struct Case {
    const char* what;
    PackedLoad load;
  };
  // Picked up but never marked (its document did not read), and none at all.
  for (const Case& c : {Case{"unmarked", PackedLoad{12, false, true, {}}}, Case{"none", PackedLoad{}}}) {
    EXPECT_TRUE(GiveBackLoad(database_, c.load).ok()) << c.what;
    EXPECT_EQ(Loads(), "11|-1\n12|0\n") << c.what;
    EXPECT_EQ(Shell("SELECT COUNT(*) FROM tblUpdateExch;"), "0\n") << c.what;
  }
  EXPECT_TRUE(GiveBackLoad(database_, PackedLoad{11, true, false, {5}}).ok());
  EXPECT_EQ(Loads(), "11|0\n12|0\n");
  EXPECT_EQ(Shell("SELECT * FROM tblUpdateExch;"), "tblLoad|11|UPDATE|RELEASE|ORLAN\n");
  // Given back once: a second close finds it no longer marked.
  EXPECT_TRUE(GiveBackLoad(database_, PackedLoad{11, true, false, {5}}).ok());
  EXPECT_EQ(Shell("SELECT COUNT(*) FROM tblUpdateExch;"), "1\n");
}

TEST_F(LoadGiveBackTest, AFailedJournalLeavesTheLoadMarked) {
  Make(kLoads);  // no journal table
  const kelo::sqlite::Outcome outcome = GiveBackLoad(database_, PackedLoad{11, true, false, {5}});
  EXPECT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.primary(), SQLITE_ERROR);
  EXPECT_NE(outcome.message.find("tblUpdateExch"), std::string::npos) << outcome.message;
  EXPECT_EQ(Loads(), "11|-1\n12|0\n");
}

}  // namespace
}  // namespace kelo::release
