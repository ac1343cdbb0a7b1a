#include "programs/keloassign/documents/charge_list.h"

#include <gtest/gtest.h>

namespace kelo::assign {
namespace {

using Colours = RowColours;

struct Expected {
  bool category;
  std::u16string name;
  std::u16string caption;
  std::u16string value;
  RowColours colours;
};

void ExpectRows(const std::vector<ChargeListRow>& rows, const std::vector<Expected>& expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].category, expected[i].category) << i;
    EXPECT_EQ(rows[i].name, expected[i].name) << i;
    EXPECT_EQ(rows[i].caption, expected[i].caption) << i;
    EXPECT_EQ(rows[i].value, expected[i].value) << i;
    EXPECT_EQ(rows[i].colours, expected[i].colours) << i;
  }
}

TEST(ChargeListTest, RecordsBecomeCategoriesAndNamedRows) {
  const std::u16string text =
      u"2024-05-01 10:00\x02"
      u"FMT_KELO$DOC1~2024-04-30 08:00\x11Steri A\x02"
      u"\x02"
      u"X#I1:Scissors%S1:S2#I2:Clamp$DOC2~2024-04-29\x11Steri B\x03"
      u"Dr. Who\x03ok\x14"
      u"M1\x13Glove\x13\x41\x63me\x1DM2\x13Mask\x13\x43orp\x06"
      u"Devalued\x02#FMT_OTHER:x#I3:Tray$DOC3~d\x11\x64\x65v\x03\x03\x14\x06"
      u"Unended\x02\x02\x03\x03\x14";
  RowNumbers numbers;
  ExpectRows(ReadChargeList(text, numbers), {
                                                {true, u"1", u"2024-05-01 10:00", u"", Colours::kCategory},
                                                {false, u"NATIVE_CHARGE2", u"DOC1", u"Steri A", Colours::kHeader},
                                                {false, u"3", u"Process date", u"2024-04-30 08:00", Colours::kDetail},
                                                {false, u"4", u"n.a.", u"n.a.", Colours::kDetail},
                                                {false, u"I1#5", u"Name", u"Scissors", Colours::kHeader},
                                                {false, u"INSTRM6", u"Used instruments", u"S1, S2", Colours::kDetail},
                                                {false, u"I2#7", u"Name", u"Clamp", Colours::kHeader},
                                                {false, u"CHARGE8", u"Process document", u"DOC2", Colours::kDetail},
                                                {false, u"9", u"Process date", u"2024-04-29", Colours::kDetail},
                                                {false, u"10", u"Medical device", u"Steri B", Colours::kDetail},
                                                // The second material lacks its closing separator and is lost.
                                                {false, u"M1#11", u"Material", u"Glove", Colours::kMaterial},
                                                {false, u"12", u"Manufacturer", u"Acme", Colours::kManufacturer},
                                                {false, u"DOCTOR13", u"Doctor", u"Dr. Who", Colours::kPerson},
                                                {false, u"REMARK14", u"Remark", u"ok", Colours::kPerson},
                                                // An entry without process data shows its instruments only.
                                                {true, u"15", u"Devalued", u"", Colours::kCategory},
                                                {false, u"I3#16", u"Name", u"Tray", Colours::kHeader},
                                                {false, u"DOCTOR17", u"Doctor", u"", Colours::kPerson},
                                                {false, u"REMARK18", u"Remark", u"", Colours::kPerson},
                                            });
}

TEST(ChargeListTest, NotFoundAndCutTextsGiveNoMoreThanTheirFields) {
  RowNumbers numbers;
  ExpectRows(ReadChargeList(u"NOT_FOUND", numbers),
             {{true, u"1", u"0000-00-00", u"", Colours::kCategory},
              {false, u"2", u"--------------", u"No assignement found", Colours::kDetail}});
  // Records cut anywhere: only whole records count, each field ends with the text.
  for (const std::u16string text : {u"", u"\x06", u"C",
                                    u"C\x02"
                                    u"FMT_KELO$",
                                    u"C\x06", u"C\x02\x06"}) {
    const std::vector<ChargeListRow> rows = ReadChargeList(text, numbers);
    for (const ChargeListRow& row : rows) EXPECT_LE(row.value.size(), text.size());
  }
  const std::vector<ChargeListRow> bare = ReadChargeList(u"C\x06", numbers);
  ASSERT_FALSE(bare.empty());
  EXPECT_EQ(bare.front().caption, u"C");
}

TEST(ChargeListTest, RowsNameTheirDocumentAndOnlyTwoPagesShowAList) {
  RowNumbers numbers;
  const std::vector<ChargeListRow> rows =
      ReadChargeList(u"C\x02\x46MT_KELO$N1~d\x11\x64\x02#I:n$O1~d\x11\x64\x03\x03\x14\x06", numbers);
  std::vector<std::u16string> documents;
  for (const ChargeListRow& row : rows)
    if (!DocumentOfRow(row).empty()) documents.push_back(DocumentOfRow(row));
  EXPECT_EQ(documents, (std::vector<std::u16string>{u"N1", u"O1"}));
  const struct {
    int page;
    std::optional<ChargeListPage> shown;
  } pages[] = {{0, std::nullopt},
               {1, std::nullopt},
               {2, ChargeListPage::kPatientView},
               {3, std::nullopt},
               {4, ChargeListPage::kDevalue},
               {5, std::nullopt}};
  for (const auto& p : pages) EXPECT_EQ(ChargeListPageOf(p.page), p.shown) << p.page;
}

}  // namespace
}  // namespace kelo::assign
