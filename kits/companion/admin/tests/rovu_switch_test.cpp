/*
 * Writes the Rovu switch into the system database and tests connections to the Rovu data source.
 * The switch is read back over a separate connection set up the way its reader does it, so file,
 * key, table and value must all fit. The connection tests run against a MariaDB server that the
 * fixture starts once for the suite.
 */
#include "kits/companion/admin/rovu_switch.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "kits/companion/data/testing/data_set_guard.h"
#include "kits/companion/data/updater.h"
#include "kits/companion/odbc/testing/maria_server.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller_admin {
namespace {

namespace fs = std::filesystem;
using kelo::controller::data::testing::DataSetGuard;
using kelo::controller::data::testing::kTestSecrets;

// The switch as the assignment program's main connection reads it: the
// master file with the system file attached, the table named unqualified.
std::optional<std::int64_t> SwitchAsReadBack(const fs::path& data) {
  // Gives nullopt when a file does not open, the table is missing or it has no row, so a caller
  // can't tell these apart.
  kelo::sqlite::Database main;
  if (!main.OpenKeyed((data / "MastData.db").string(), kTestSecrets.key).ok()) return std::nullopt;
  if (!main.Attach((data / "SysData.db").string(), "SysData", kTestSecrets.key).ok()) return std::nullopt;
  // SQLite looks for an unqualified table in the main database first and then in the attached
  // ones, so this finds the table in SysData as long as the master file has none of that name.
  std::optional<kelo::sqlite::Statement> read = main.Prepare("SELECT RovuActive FROM tblRovuEnabled;");
  if (!read || read->Step() != kelo::sqlite::Statement::StepResult::kRow) return std::nullopt;
  return read->ColumnInt64(0);
}

TEST(RovuSwitchTest, TheSwitchIsTheOneRowTheAssignmentProgramReads) {
  DataSetGuard guard;
  ASSERT_EQ(kelo::controller::data::UpdateDatabaseSet("UpdFreshOrLegacy", guard.data(), kTestSecrets, {}), 0);
  // The value is stored as 1 when positive and as 0 otherwise: 7 reads back as 1, -3 as 0.
  for (const auto& [written, read] : {std::pair{1, 1}, {0, 0}, {7, 1}, {-3, 0}}) {
    const RovuSwitchWrite write = WriteRovuEnabled(guard.path(), written);
    ASSERT_FALSE(write.failed) << write.error;
    EXPECT_EQ(SwitchAsReadBack(guard.data()), read) << written;
  }
  kelo::sqlite::Database sys;
  ASSERT_TRUE(sys.OpenKeyed((guard.data() / "SysData.db").string(), kTestSecrets.key).ok());
  // After four writes there is still one row, so a write replaces the switch and does not append
  // to it.
  auto rows = sys.Prepare("SELECT COUNT(*) FROM tblRovuEnabled;");
  ASSERT_TRUE(rows && rows->Step() == kelo::sqlite::Statement::StepResult::kRow);
  EXPECT_EQ(rows->ColumnInt64(0), 1);
}

TEST(RovuSwitchTest, AWriteThatDidNotHappenIsReportedAsFailed) {
  DataSetGuard guard;
  const RovuSwitchWrite missing = WriteRovuEnabled(guard.path(), 1);
  EXPECT_TRUE(missing.failed);
  EXPECT_NE(missing.error.find("SysData.db not found"), std::string::npos) << missing.error;
  // A failed write must not leave a new, empty database behind where the set has not been made.
  EXPECT_FALSE(fs::exists(guard.data() / "SysData.db"));

  ASSERT_EQ(kelo::controller::data::UpdateDatabaseSet("UpdFreshOrLegacy", guard.data(), kTestSecrets, {}), 0);
  const RovuSwitchWrite foreign_key = WriteRovuEnabled(guard.path(), 1, "1111111111");
  EXPECT_TRUE(foreign_key.failed);
  // 26 is SQLite's code for a file that is not a database, which is how a wrong key shows itself.
  EXPECT_EQ(foreign_key.error.substr(0, 3), "26:") << foreign_key.error;
  // This reads with the right key: a fresh set holds no switch yet, so nullopt shows that the
  // refused write left none.
  EXPECT_EQ(SwitchAsReadBack(guard.data()), std::nullopt);

  // A set copied from another system spells the file in its own case.
  fs::rename(guard.data() / "SysData.db", guard.data() / "SYSDATA.DB");
  // The file must be found by name without regard to case. The result is not read back, as
  // SwitchAsReadBack opens the exact spelling.
  EXPECT_FALSE(WriteRovuEnabled(guard.path(), 1).failed);
}

class RovuConnectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<kelo::controller::odbc::testing::MariaServer>();
    // Setup ends quietly when the server can't start; SetUp then fails each test with the problem
    // as its message.
    if (!server_->problem().empty()) return;
    server_->AddDataSource("ROVU", "orlandb");
    // ";" and "}" in the password: it reaches the driver braced, whole.
    const auto made = server_->RunAsRoot("CREATE USER 'rovu'@'localhost' IDENTIFIED BY 'pw;}x';"
                                         " GRANT ALL ON orlandb.* TO 'rovu'@'localhost';");
    ASSERT_EQ(made.status, 0) << made.output;
  }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override { ASSERT_EQ(server_->problem(), "") << "MariaDB test server"; }

  static inline std::unique_ptr<kelo::controller::odbc::testing::MariaServer> server_;
};

TEST_F(RovuConnectionTest, TheDataSourceOpensWithTheStringsAccountOnly) {
  struct Case {
    const char* connection;
    bool failed;
    const char* text_begins;
  };
  // The password is pw;}x, and the last semicolon merely ends the string. The first two rows
  // differ in the password's final character, so a parser that stopped at the inner semicolon
  // would fail the first row. 1045 is the server's code for a refused login, while -1 stands for
  // an empty string, with no connection tried.
  const Case cases[] = {
      {"DSN=ROVU;Uid=rovu;Pwd=pw;}x;", false, "Success: --> Connected to Rovu DB\n"},
      {"DSN=ROVU;Uid=rovu;Pwd=pw;}y;", true, "Database Exception -> Error Code:1045 Error Message: "},
      {"DSN=NOROVU;Uid=rovu;Pwd=pw;}x;", true, "Database Exception -> Error Code:"},
      {"", true, "Database Exception -> Error Code:-1 Error Message: No connection params"},
  };
  for (const Case& c : cases) {
    const ConnectionTest test = TestRovuConnection(c.connection);
    EXPECT_EQ(test.failed, c.failed) << c.connection << ": " << test.text;
    // Just the beginning is compared, since the rest of an error text comes from the driver or the
    // server.
    EXPECT_EQ(test.text.substr(0, std::string(c.text_begins).size()), c.text_begins) << test.text;
  }
  server_->Stop();
  const ConnectionTest stopped = TestRovuConnection("DSN=ROVU;Uid=rovu;Pwd=pw;}x;");
  EXPECT_TRUE(stopped.failed) << stopped.text;
  EXPECT_TRUE(server_->Restart());
  // The same string must work again after the restart, so a failed attempt may leave nothing
  // behind that blocks the next one.
  EXPECT_FALSE(TestRovuConnection("DSN=ROVU;Uid=rovu;Pwd=pw;}x;").failed);
}

}  // namespace
}  // namespace kelo::controller_admin
