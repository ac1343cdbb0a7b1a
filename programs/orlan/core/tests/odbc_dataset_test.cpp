/*
 * Loads single rows over ODBC from a MariaDB test server and checks that each value arrives in the
 * type of its column. LoadRowOdbc returns false for a null connection, one that never connected
 * and a query without rows. On success the row is read by finding a field's index by name and then
 * taking its value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "programs/orlan/core/dataset.h"
#include "kits/companion/odbc/testing/maria_server.h"

namespace kelo::orlan {
namespace {

namespace odbc = kelo::controller::odbc;

TEST(OdbcDatasetTest, ColumnsTakeTheTypeTheServerReports) {
  DbDataset dataset;
  EXPECT_FALSE(dataset.LoadRowOdbc(nullptr, "SELECT 1"));
  odbc::OdbcConnection offline({}, {});
  EXPECT_FALSE(dataset.LoadRowOdbc(&offline, "SELECT 1"));

  // Declared before the connection, so the server is still running when the connection is closed.
  odbc::testing::MariaServer server;
  ASSERT_EQ(server.problem(), "");
  odbc::OdbcSettings settings;
  settings.driver = odbc::testing::kDriverName;
  settings.socket = server.socket();
  settings.user = odbc::testing::kUser;
  settings.password = odbc::testing::kPassword;
  odbc::OdbcConnection connection(settings, {});
  ASSERT_EQ(connection.Connect(), 0) << connection.FormatLastError();
  // ExecuteUpdate returns the number of affected rows: 0 for creating a table, 1 for the insert
  // below.
  ASSERT_EQ(connection.ExecuteUpdate("CREATE TABLE tblLoad (LoadID INT, Weight DOUBLE, Done BIT, Started DATETIME,"
                                     " Day DATE, Note VARCHAR(20), Raw BLOB, Gone INT)"),
            0);
  ASSERT_EQ(connection.ExecuteUpdate("INSERT INTO tblLoad VALUES (7, 2.5, 1, '2009-12-11 01:12:45', '2010-02-28',"
                                     " 'tray', 'ab', NULL)"),
            1);
  ASSERT_TRUE(dataset.LoadRowOdbc(&connection, "SELECT * FROM tblLoad"));
  const struct {
    const char* field;
    // The comparison covers the type held as well as the value, so Done has to be a bool and not
    // the number 1. A NULL in an INT column becomes the integer 0, and a DATE gets midnight as its
    // time.
    FieldValue expected;
  } cases[] = {{"LoadID", std::int64_t{7}},
               {"Weight", 2.5},
               {"Done", true},
               {"Started", DateTime{2009, 12, 11, 1, 12, 45, true}},
               {"Day", DateTime{2010, 2, 28, 0, 0, 0, true}},
               {"Note", std::string("tray")},
               {"Gone", std::int64_t{0}}};
  for (const auto& c : cases) {
    const int index = dataset.row().FindField(c.field);
    // A field that is not found gives a negative index, which the cast below would turn into a
    // huge one.
    ASSERT_GE(index, 0) << c.field;
    EXPECT_EQ(dataset.row().fields()[static_cast<std::size_t>(index)].value, c.expected) << c.field;
  }
  // With the last argument true, values come as text: the INT 7 is read as "7".
  ASSERT_TRUE(dataset.LoadRowOdbc(&connection, "SELECT LoadID FROM tblLoad", true));
  EXPECT_EQ(dataset.row().fields()[0].value, FieldValue(std::string("7")));
  EXPECT_FALSE(dataset.LoadRowOdbc(&connection, "SELECT * FROM tblLoad WHERE LoadID = 8"));
}

}  // namespace
}  // namespace kelo::orlan
