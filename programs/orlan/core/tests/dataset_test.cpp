/*
 * Checks how DbDataset turns SQLite rows into typed fields, and what it answers for no rows,
 * unknown fields and failed queries. Each fixture test reads a fresh in-memory table with one
 * filled row and one of NULLs and odd values, through Load for many rows or LoadRow for one. A
 * separate test covers the time stamp check that needs no database.
 */
#include "programs/orlan/core/dataset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo::orlan {
namespace {

class DatasetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(":memory:"));
    ASSERT_TRUE(db_.Run("CREATE TABLE tblSample(Small integer, Wide INT(11), Stamp DATETIME, Raw BLOB, Amount REAL,"
                        " Flag BOOLEAN, Name VARCHAR(20), Day DATE, Bare);"
                        "INSERT INTO tblSample VALUES(42, 7, '2009-12-11 01:12:45', x'00ff41', 2.5, 1, 'Tray',"
                        " '2010-02-28', 'b');"
                        "INSERT INTO tblSample VALUES(NULL, NULL, '2009-12-11', NULL, NULL, 0, NULL, 'soon', 3);")
                    .ok());
  }
  kelo::sqlite::Database db_;
  std::vector<std::string> log_;
  kelo::controller::data::DataLog sink() {
    // Drops the level and keeps the text; it holds the fixture's pointer, so the dataset may log
    // only while the test lives.
    return [this](int, const std::string& text) { log_.push_back(text); };
  }
};

// The declared type picks the kind of value: "integer" gives a number, but INT(11) and a column
// without a type give text. NULL becomes 0, 0.0 or "". A DATETIME without a time stays text, while
// a DATE that cannot be read, "soon", becomes an empty DateTime. A blob shows only as the word
// BLOB.
TEST_F(DatasetTest, ColumnsTakeTheValueOfTheirDeclaredType) {
  DbDataset dataset;
  ASSERT_TRUE(dataset.Load(&db_, "SELECT * FROM tblSample ORDER BY rowid"));
  ASSERT_EQ(dataset.rows().size(), 2u);
  const DbRow& full = dataset.rows()[0];
  const DbRow& sparse = dataset.rows()[1];
  const struct {
    const DbRow& row;
    const char* field;
    FieldValue expected;
  } cases[] = {
      {full, "Small", std::int64_t{42}},
      {sparse, "Small", std::int64_t{0}},
      {full, "Wide", std::string("7")},
      {sparse, "Wide", std::string("")},
      {full, "Stamp", DateTime{2009, 12, 11, 1, 12, 45, true}},
      {sparse, "Stamp", std::string("2009-12-11")},
      {full, "Raw", std::string("BLOB")},
      {full, "Amount", 2.5},
      {sparse, "Amount", 0.0},
      {full, "Flag", true},
      {sparse, "Flag", false},
      {full, "Name", std::string("Tray")},
      {full, "Day", DateTime{2010, 2, 28, 0, 0, 0, true}},
      {sparse, "Day", DateTime{}},
      {sparse, "Bare", std::string("3")},
  };
  for (const auto& c : cases) {
    const int index = c.row.FindField(c.field);
    // Stops before the cast below, where -1 would turn into a huge index.
    ASSERT_GE(index, 0) << c.field;
    EXPECT_EQ(c.row.fields()[static_cast<std::size_t>(index)].value, c.expected) << c.field;
  }
  EXPECT_EQ(full.GetTimestampText("Stamp"), "2009-12-11 01:12:45");
  // The row holds a date without a time, which is no full stamp, so the answer is empty.
  EXPECT_EQ(sparse.GetTimestampText("Stamp"), "");
  EXPECT_EQ(full.GetString("Small"), "42");
}

TEST_F(DatasetTest, AllAsTextReadsEveryColumnAsItsTextAndAliasesNameTheFields) {
  DbDataset dataset;
  ASSERT_TRUE(dataset.LoadRow(&db_, "SELECT Small AS Count, Raw, Stamp FROM tblSample ORDER BY rowid", true));
  EXPECT_EQ(dataset.row().GetString("Count"), "42");
  // As text, the blob's real bytes come back, with length 3 keeping the leading zero. The literal
  // is split because "\xffA" would be a single escape.
  EXPECT_EQ(dataset.row().GetString("Raw"), std::string("\0\xff" "A", 3));
  EXPECT_EQ(dataset.row().GetString("Stamp"), "2009-12-11 01:12:45");
  EXPECT_EQ(dataset.row().FindField("Small"), -1);
}

// Finding no rows is success for Load but false for LoadRow. Field names are case-sensitive, and a
// null database fails without a log line.
TEST_F(DatasetTest, NoRowsAMissingFieldAndFailuresAnswerAsTheCallersExpect) {
  DbDataset dataset(sink());
  EXPECT_FALSE(dataset.LoadRow(&db_, "SELECT * FROM tblSample WHERE Small = 99"));
  EXPECT_TRUE(dataset.row().empty());
  EXPECT_TRUE(dataset.Load(&db_, "SELECT * FROM tblSample WHERE Small = 99"));
  EXPECT_TRUE(dataset.valid());
  EXPECT_TRUE(dataset.rows().empty());
  ASSERT_TRUE(dataset.LoadRow(&db_, "SELECT * FROM tblSample"));
  EXPECT_EQ(dataset.row().GetString("Missing"), "");
  EXPECT_EQ(dataset.row().FindField("Missing"), -1);
  EXPECT_EQ(dataset.row().FindField("small"), -1);
  EXPECT_FALSE(dataset.Load(nullptr, "SELECT 1"));
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(dataset.Load(&db_, "SELECT * FROM tblGone"));
  EXPECT_FALSE(dataset.valid());
  ASSERT_EQ(log_.size(), 1u);
  // The sink discards the level, so the leading "1:" belongs to the message itself.
  EXPECT_EQ(log_[0], "1:no such table: tblGone");
}

// Each refused text breaks one rule: a one-digit hour, a T as separator, month 13, hour 24, a
// letter among the seconds. 29 February passes in 2008, a leap year, and fails in 2009.
TEST(TimestampTextTest, OnlyAFullTimeStampWithLeadingZerosCounts) {
  const struct {
    const char* text;
    bool stamp;
  } cases[] = {{"2009-12-11 01:12:45", true},  {"2009-12-11 1:12:45", false}, {"2009-12-11T01:12:45", false},
               {"2009-13-11 01:12:45", false}, {"2009-02-29 01:12:45", false}, {"2008-02-29 23:59:59", true},
               {"2009-12-11 24:00:00", false}, {"2009-12-11 01:12:4x", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsTimestampText(c.text), c.stamp) << c.text;
}

}  // namespace
}  // namespace kelo::orlan
