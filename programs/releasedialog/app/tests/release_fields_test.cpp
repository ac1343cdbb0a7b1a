// The process page's rules without a window.
#include "programs/releasedialog/app/release_fields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelo::release {
namespace {

using controller::CKeloData;

std::shared_ptr<const CKeloData> Field(const std::string& name, const std::string& choices, const std::string& ui) {
  auto field = std::make_shared<CKeloData>();
  // Id and Value are the same in every field built here, so the rows read from a reply can differ
  // only in name, choices and flag text.
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"Id", "1"}, {"Name", name}, {"Value", ""}, {"Choices", choices}, {"Ui", ui}})
    field->Append(key, value);
  return field;
}

TEST(ReleaseFieldsTest, MandatoryNamesAndFlags) {
  struct Case {
    const char* flag;
    long value;
  };
  // The digits count only after "0x": a bare "9" gives 0, and so does "0x" with nothing behind it.
  // A leading zero changes nothing, so "0x09" is 9.
  for (const Case& entry : {Case{"0x9", 9}, Case{"0x09", 9}, Case{"0x1", 1}, Case{"9", 0}, Case{"0x", 0}})
    EXPECT_EQ(UserFieldFlag(entry.flag), entry.value) << entry.flag;
  // The mark is "9:" at the very start of the name. "19:x" also contains "9:", so a search through
  // the whole name would wrongly take it.
  EXPECT_TRUE(IsMandatoryName("9:Prozessbeurteilung"));
  EXPECT_TRUE(IsMandatoryName("9:PropIDUserField-31999"));
  EXPECT_FALSE(IsMandatoryName("1:PropIDUserField-31999"));
  EXPECT_FALSE(IsMandatoryName("Device name"));
  EXPECT_FALSE(IsMandatoryName("19:x"));
}

TEST(ReleaseFieldsTest, EveryPropertyAfterTheReplysKindIsAField) {
  CKeloData reply;
  // The first entry carries the reply's kind and is skipped, so three entries give two rows and a
  // reply with this entry alone gives none.
  reply.Append("Washer 1", 3074);
  reply.Append("", Field("Charge", "", "0x9"));
  reply.Append("", Field("Tray", "A\nB\nC", "0x1"));
  const std::vector<UserFieldRow> rows = UserFieldRows(reply);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].label, "Charge");
  EXPECT_EQ(rows[0].flag, 9);
  EXPECT_EQ(rows[1].choices, "A\nB\nC");
  EXPECT_EQ(ChoiceLines(rows[1].choices), (std::vector<std::string>{"A", "B", "C"}));
  // A trailing line break opens one more, empty choice: one "\n" makes two lines.
  EXPECT_EQ(ChoiceLines("A\n"), (std::vector<std::string>{"A", ""}));
  CKeloData none;
  none.Append("Washer 9", 3074);
  EXPECT_TRUE(UserFieldRows(none).empty());
}

TEST(ReleaseFieldsTest, RepliesAreUtf8OrElseLatin1) {
  EXPECT_EQ(ReplyText("M\xC3\xBCller"), "M\xC3\xBCller");
  // A lone FC byte is not valid UTF-8, so the whole text is read as Latin-1 and the byte becomes
  // C3 BC.
  EXPECT_EQ(ReplyText("M\xFCller"), "M\xC3\xBCller");
  CKeloData user;
  user.Append("U1", 3002);
  user.Append("4", std::string("Anna"));
  user.Append("5", std::string("M\xFCller"));
  EXPECT_EQ(UserListText(user), "M\xC3\xBCller, Anna");
}

}  // namespace
}  // namespace kelo::release
