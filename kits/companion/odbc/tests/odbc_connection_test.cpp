/*
 * Checks the connection string, the answers given without a connection, and statements, bound
 * values, transactions and failures against a private MariaDB server. The tests on OdbcServerTest
 * share one server, while each opens a connection of its own. Tables outlive the test that made
 * them, so each test that creates one uses a different name. The test that stops the server must
 * run last, since no test starts it again.
 */
#include "kits/companion/odbc/odbc_connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "kits/companion/odbc/testing/maria_server.h"

namespace kelo::controller::odbc {
namespace {

// Collects what a connection logs. The sink keeps a pointer to this object, so a test declares its
// Lines before the connection: locals are destroyed in reverse order, and a line logged while the
// connection goes away still finds the vector.
struct Lines {
  std::vector<std::pair<int, std::string>> lines;
  OdbcLog sink() {
    return [this](int level, const std::string& text) { lines.emplace_back(level, text); };
  }
};

TEST(OdbcConnectionStringTest, ValuesThatWouldEndTheirFieldAreBraced) {
  EXPECT_EQ(ConnectionString({}), "Driver=MariaDB Unicode;Server=127.0.0.1;Port=3306;Database=orlandb;Uid=;Pwd=;");
  // Inside braces only the closing brace is doubled: "a}b" becomes "{a}}b}", but "{x" becomes
  // "{{x}". A leading blank needs braces too, while an empty value stays bare.
  const struct {
    const char* value;
    const char* written;
  } cases[] = {{"plain", "plain"}, {"a;b", "{a;b}"}, {"a}b", "{a}}b}"}, {"{x", "{{x}"}, {"k=v", "{k=v}"},
               {" pad", "{ pad}"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(OdbcValue(c.value), c.written) << c.value;
}

TEST(OdbcConnectionTest, WithoutAConnectionEveryOperationAnswersAtOnce) {
  Lines log;
  OdbcConnection connection({}, log.sink());
  EXPECT_EQ(connection.ExecuteUpdate("DELETE FROM t"), -1);
  EXPECT_FALSE(connection.ExecuteQuery("SELECT 1").has_value());
  EXPECT_EQ(connection.GetLastInsertId(), -1);
  EXPECT_EQ(connection.Disconnect(), 0);
  // The refused operations log nothing and leave no error, and Disconnect stays silent because no
  // connection was open.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(connection.FormatLastError(), "");
  EXPECT_NE(connection.Connect(), 0);
  std::string text;
  EXPECT_EQ(connection.GetLastError(&text), -1);
  EXPECT_EQ(text, "No connection params");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], std::make_pair(kLevelError, std::string("No connection params")));
  connection.ClearLastError();
  EXPECT_EQ(connection.FormatLastError(), "");
}

// The server's constructor keeps a failure in problem() instead of throwing. SetUp asserts on it
// before each test, and a fatal failure there makes GoogleTest skip the test's body.
class OdbcServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<testing::MariaServer>(); }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override { ASSERT_EQ(server_->problem(), ""); }

  static OdbcSettings Settings(const std::string& password) {
    OdbcSettings settings;
    settings.driver = testing::kDriverName;
    // The server runs without networking, so the socket is the only way to reach it.
    settings.socket = server_->socket();
    settings.user = testing::kUser;
    settings.password = password;
    settings.timeout_seconds = 5;
    return settings;
  }

  static inline std::unique_ptr<testing::MariaServer> server_;
};

TEST_F(OdbcServerTest, StatementsRunAndTheInsertIdComesBack) {
  Lines log;
  OdbcConnection connection(Settings(testing::kPassword), log.sink());
  ASSERT_EQ(connection.Connect(), 0) << connection.FormatLastError();
  // Creating a table changes no rows, so success is 0, distinct from the -1 of a failure.
  EXPECT_EQ(connection.ExecuteUpdate("CREATE TABLE tblRelease (ID INT AUTO_INCREMENT PRIMARY KEY, Note TEXT)"), 0);
  EXPECT_EQ(connection.ExecuteUpdate("INSERT INTO tblRelease (Note) VALUES ('a'), ('b')"), 2);
  EXPECT_EQ(connection.ExecuteUpdate("INSERT INTO tblRelease (Note) VALUES (NULL)"), 1);
  // The two-row insert took the ids 1 and 2, so the NULL row gets 3.
  EXPECT_EQ(connection.GetLastInsertId(), 3);
  const std::optional<OdbcRows> rows = connection.ExecuteQuery("SELECT ID, Note FROM tblRelease ORDER BY ID");
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->columns, (std::vector<std::string>{"ID", "Note"}));
  ASSERT_EQ(rows->rows.size(), 3u);
  EXPECT_EQ(rows->rows[1][1], std::optional<std::string>("b"));
  EXPECT_EQ(rows->rows[2][1], std::nullopt);
  // With logging off the failure still sets the last error but adds no line; the same statement
  // with logging on adds exactly one.
  EXPECT_EQ(connection.ExecuteUpdate("INSERT INTO tblGone VALUES (1)", false), -1);
  EXPECT_NE(connection.GetLastError(), 0);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(connection.ExecuteUpdate("INSERT INTO tblGone VALUES (1)"), -1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].second.find("ODBC Error #1146 : "), std::string::npos) << log.lines[0].second;
  EXPECT_EQ(connection.Disconnect(), 0);
  EXPECT_EQ(log.lines.back(), std::make_pair(kLevelInfo, std::string("ODBC disconnected")));
}

TEST_F(OdbcServerTest, BoundValuesAreStoredAsTheyAreAndATransactionRollsBackWhole) {
  OdbcConnection connection(Settings(testing::kPassword), {});
  ASSERT_EQ(connection.Connect(), 0) << connection.FormatLastError();
  ASSERT_EQ(connection.ExecuteUpdate("CREATE TABLE tblBound (ID INT, Note TEXT)"), 0);
  // The quote and the backslash would end or change a pasted literal, and the 5000 letters check
  // that a long value comes back uncut.
  const std::string awkward = "O'Brien \\' ; DROP TABLE tblBound; --" + std::string(5000, 'x');
  EXPECT_EQ(connection.ExecuteBoundUpdate("INSERT INTO tblBound VALUES (?, ?)", {"1", awkward}), 1);
  EXPECT_EQ(connection.ExecuteBoundUpdate("INSERT INTO tblBound VALUES (?, ?)", {"2", std::nullopt}), 1);
  const auto rows = connection.ExecuteBoundQuery("SELECT Note FROM tblBound WHERE ID = ? OR ID = ? ORDER BY ID",
                                                 {"1", "2"});
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->rows.size(), 2u);
  EXPECT_EQ(rows->rows[0][0], std::optional<std::string>(awkward));
  EXPECT_EQ(rows->rows[1][0], std::nullopt);

  ASSERT_TRUE(connection.BeginTransaction());
  EXPECT_EQ(connection.ExecuteBoundUpdate("INSERT INTO tblBound VALUES (?, ?)", {"3", "kept?"}), 1);
  ASSERT_TRUE(connection.EndTransaction(false));
  ASSERT_TRUE(connection.BeginTransaction());
  EXPECT_EQ(connection.ExecuteBoundUpdate("INSERT INTO tblBound VALUES (?, ?)", {"4", "kept"}), 1);
  ASSERT_TRUE(connection.EndTransaction(true));
  // Auto-commit is on again.
  EXPECT_EQ(connection.ExecuteUpdate("INSERT INTO tblBound VALUES (5, 'auto')"), 1);
  const auto ids = connection.ExecuteQuery("SELECT ID FROM tblBound ORDER BY ID");
  ASSERT_TRUE(ids.has_value());
  std::vector<std::string> found;
  // A NULL id would show up as a mismatch in the comparison below instead of throwing.
  for (const auto& row : ids->rows) found.push_back(row[0].value_or("NULL"));
  // Row 3 is missing because its transaction was rolled back; row 4 was committed.
  EXPECT_EQ(found, (std::vector<std::string>{"1", "2", "4", "5"}));
}

TEST_F(OdbcServerTest, AWrongPasswordIsRefusedWithTheServersError) {
  Lines log;
  // Differs from the right password only in the last character, beyond the ";" and the "}".
  OdbcConnection connection(Settings("pw;}x=2"), log.sink());
  EXPECT_EQ(connection.Connect(), 1045);
  EXPECT_FALSE(connection.connected());
  std::string text;
  EXPECT_EQ(connection.GetLastError(&text), 1045);
  EXPECT_NE(text.find("Access denied"), std::string::npos) << text;
}

// Last: the server ends here.
TEST_F(OdbcServerTest, ZzAServerThatEndsMidRunGivesAClearErrorAndNoHang) {
  // GoogleTest runs a suite's tests in the order they are defined unless told to shuffle, so the
  // place in the file, not the name, makes this one last.
  Lines log;
  OdbcConnection connection(Settings(testing::kPassword), log.sink());
  ASSERT_EQ(connection.Connect(), 0) << connection.FormatLastError();
  // Stop waits until the process has ended, so the statement below cannot still reach a server
  // that is shutting down.
  server_->Stop();
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(connection.ExecuteUpdate("INSERT INTO tblRelease (Note) VALUES ('late')"), -1);
  // The bound leaves ample room above the 5 seconds set as time-out, so a slow machine passes but
  // a hang that ends late does not.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_NE(connection.GetLastError(), 0);
  EXPECT_FALSE(connection.FormatLastError().empty());
}

}  // namespace
}  // namespace kelo::controller::odbc
