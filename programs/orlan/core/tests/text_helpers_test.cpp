#include "programs/orlan/core/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo::orlan {
namespace {

TEST(TextHelpersTest, EscapingDoublesWhatEachTargetNeeds) {
  const struct {
    const char* text;
    const char* sql;
    const char* quotes;
  } cases[] = {{"a\\b'c", "a\\\\b''c", "a\\b''c"}, {"", "", ""}, {"''", "''''", "''''"}, {"plain", "plain", "plain"}};
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeSql(c.text), c.sql) << c.text;
    EXPECT_EQ(EscapeQuotes(c.text), c.quotes) << c.text;
  }
}

TEST(TextHelpersTest, Md5HexDigestsTheWindows1252BytesInUpperCase) {
  const struct {
    const char* text;
    const char* hex;
  } cases[] = {{"", "D41D8CD98F00B204E9800998ECF8427E"},
               {"abc", "900150983CD24FB0D6963F7D28E17F72"},
               // "ä" is one byte (0xE4) there, as in MD5 of "\xe4".
               {"\xc3\xa4", "C15BCC5577F9FADE4B4A3256190A59B0"},
               // "€" is 0x80 there; a character the page lacks is digested as "?".
               {"\xe2\x82\xac\xe4\xb8\xad", "F9143C17CE4C73D03E5BA3ED4C4081EE"}};
  for (const auto& c : cases) EXPECT_EQ(Md5Hex(c.text), c.hex) << c.text;
}

TEST(TextHelpersTest, CommandTextsNeedSomethingAfterTheirPrefix) {
  const struct {
    const char* text;
    bool command;
    const char* argument;
  } cases[] = {{"CMD:", false, ""},          {"cmd:x", true, "x"},     {"CmD:a:b", true, "a:b"},
               {"CMDx:a", false, ""},        {"CMD", false, ""},       {"", false, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsCommandText(c.text), c.command) << c.text;
    EXPECT_EQ(CommandArgument(c.text), c.argument) << c.text;
  }
}

TEST(TextHelpersTest, ASystemSettingIsReadByNameAndAMissingOneIsEmpty) {
  std::vector<std::string> log;
  const kelo::controller::data::DataLog sink = [&](int, const std::string& text) { log.push_back(text); };
  kelo::sqlite::Database db;
  EXPECT_EQ(QuerySystemSetting(&db, "UNIT_NAME", sink), "");
  ASSERT_TRUE(db.Open(":memory:"));
  EXPECT_EQ(QuerySystemSetting(&db, "UNIT_NAME", sink), "");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "EHE1: 1:no such table: tblSystemSettings");
  ASSERT_TRUE(db.Run("CREATE TABLE tblSystemSettings(SysSetName TEXT, SysSetValue TEXT);"
                     "INSERT INTO tblSystemSettings VALUES('UNIT_NAME', 'Ward''s unit'), ('VERSION_FLAG', NULL);")
                  .ok());
  EXPECT_EQ(QuerySystemSetting(&db, "UNIT_NAME", sink), "Ward's unit");
  EXPECT_EQ(QuerySystemSetting(&db, "VERSION_FLAG", sink), "");
  EXPECT_EQ(QuerySystemSetting(&db, "NONE' OR '1'='1", sink), "");
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace kelo::orlan
