/*
 * Loads one row from a database file and checks which variant type and text dbDataset makes of
 * each column, typed and as plain text. The fixture builds the table anew for each test, and
 * Load() steps to its single row and returns a record that no longer needs the statement. The
 * tests under RowRecord use no database: they cover the constructor from a value list and the
 * timestamp form.
 */
#include "programs/releasedialog/core/db_dataset.h"

#include <gtest/gtest.h>

#include <string>

#include "programs/releasedialog/testing/sqlite_fixture.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::release {
namespace {

// The row is written by the sqlite3 shell, so that the declared types are
// exactly the ones a database made by other programs carries.
class RowRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stamp and Day are both DATETIME, so only their content can tell them apart; Lot and Note
    // carry a length in their type, and Name has no type at all.
    const std::string sql =
        "CREATE TABLE tblInstruments (InstrID integer, Lot INT(10), Stamp DATETIME, Day DATETIME, "
        "Photo BLOB, Done BOOLEAN, Weight REAL, Since DATE, Name, Note VARCHAR(20));"
        "INSERT INTO tblInstruments VALUES (17, 42, '2009-12-11 01:12:45', '2009-12-11', x'0102', 1, 2.5, "
        "'2010-01-02', 'Scissors', 'n');";
    ASSERT_EQ(testing::MakeDatabase(folder_ / "rows.db", sql), "");
    ASSERT_TRUE(database_.Open((folder_ / "rows.db").string()));
  }

  dbDataset Load(bool all_as_text) {
    auto statement = database_.Prepare("SELECT * FROM tblInstruments");
    // ASSERT_TRUE returns without a value and does not compile in a function that returns a
    // record, so the failure is noted here and the guard below leaves early.
    EXPECT_TRUE(statement.has_value());
    dbDataset record;
    if (!statement) return record;
    EXPECT_EQ(statement->Step(), kelo::sqlite::Statement::StepResult::kRow);
    record.LoadRow(*statement, all_as_text);
    return record;
  }

  // Declared before the database and therefore destroyed after it, so the folder object outlives
  // the open connection.
  kelo::sys::testing::TempFolder folder_{"release_rows"};
  kelo::sqlite::Database database_;
};

TEST_F(RowRecordTest, DeclaredTypesGiveTheValueKinds) {
  const dbDataset record = Load(false);
  ASSERT_TRUE(record.valid());
  struct Case {
    const char* column;
    const char* type;
    const char* text;
  };
  const Case cases[] = {
      {"InstrID", "long", "17"},                  // lower-case "integer" is upper-cased first
      {"Lot", "string", "42"},                    // a length makes it no integer
      {"Stamp", "datetime", nullptr},             // a time stamp
      {"Day", "string", "2009-12-11"},            // the date part alone stays text
      {"Photo", "string", "BLOB"},                // the data is not read
      {"Done", "bool", nullptr},
      {"Weight", "double", nullptr},
      {"Since", "datetime", nullptr},
      {"Name", "string", "Scissors"},             // no declared type
      {"Note", "string", "n"},
  };
  for (const Case& expected : cases) {
    const wxVariant value = record.GetField(expected.column);
    EXPECT_EQ(value.GetType(), expected.type) << expected.column;
    // A null text leaves only the type checked in this loop; Stamp, Done and Weight have their
    // values tested after it.
    if (expected.text != nullptr) {
      EXPECT_EQ(value.GetString(), expected.text) << expected.column;
    }
  }
  const wxDateTime stamp = record.GetField("Stamp").GetDateTime();
  EXPECT_EQ(stamp.Format("%Y-%m-%d %H:%M:%S"), "2009-12-11 01:12:45");
  EXPECT_TRUE(record.GetField("Done").GetBool());
  EXPECT_DOUBLE_EQ(record.GetField("Weight").GetDouble(), 2.5);
}

TEST_F(RowRecordTest, AllAsTextKeepsEveryColumnsText) {
  const dbDataset record = Load(true);
  // Ten is the number of columns in the table. The assertion has to stop the test here, as the
  // loop below would pass on an empty record without checking anything.
  ASSERT_EQ(record.values().size(), 10u);
  // The declared type is not consulted in this mode, so even the Photo column gives its own text
  // and not the "BLOB" marker.
  for (const wxVariant& value : record.values()) EXPECT_EQ(value.GetType(), "string") << value.GetName();
  EXPECT_EQ(record.GetField("InstrID").GetString(), "17");
}

TEST_F(RowRecordTest, FieldsAreFoundOnlyUnderTheirExactName) {
  const dbDataset record = Load(false);
  EXPECT_EQ(record.FindField("InstrID"), 0);
  EXPECT_EQ(record.FindField("instrid"), -1);
  EXPECT_TRUE(record.GetField("instrid").IsNull());
  // A missing column reads like a zero column.
  EXPECT_EQ(record.GetLong("InstrHasParent"), 0);
  EXPECT_EQ(record.GetLong("InstrID"), 17);
  // A record that was never loaded has no values, so the search ends at -1 without a special case.
  EXPECT_EQ(dbDataset().FindField("InstrID"), -1);
}

TEST(RowRecord, ValueListIsKeptInOrderAndValid) {
  // The L suffix makes the first variant a long, and the wxString makes the second a string; the
  // names given here are what FindField() matches.
  const dbDataset record({wxVariant(3L, "fkInstrCritID"), wxVariant(wxString("x"), "InstrName")});
  EXPECT_TRUE(record.valid());
  EXPECT_FALSE(dbDataset().valid());
  EXPECT_EQ(record.FindField("InstrName"), 1);
  EXPECT_EQ(record.GetLong("fkInstrCritID"), 3);
}

TEST(RowRecord, TimestampNeedsItsExactForm) {
  // The refused texts fail at different checks: the bare date by its length, the slashes at
  // position 4, and "4x" by its lower-case letter. The "T" form and month 13 pass all of these and
  // are turned down only by the parser.
  const struct {
    const char* text;
    bool stamp;
  } cases[] = {
      {"2009-12-11 01:12:45", true},  {"2009-12-11", false},          {"2009-12-11T01:12:45", false},
      {"2009/12/11 01:12:45", false}, {"2009-13-11 01:12:45", false}, {"2009-12-11 01:12:4x", false},
  };
  for (const auto& check : cases) EXPECT_EQ(dbDataset::IsTimestamp(check.text), check.stamp) << check.text;
}

}  // namespace
}  // namespace kelo::release
