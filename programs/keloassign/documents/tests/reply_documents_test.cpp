/*
 * Feeds literal XML answers to the readers of reply_documents.h and compares what they leave
 * behind: charge-tree items in a sink, entries in a CKeloData list, or rows for a page. The return
 * value and the output are checked together, because an answer can be read with success and still
 * add nothing, while a refused one must leave the output as it was. Several tests reuse one tree
 * or list over many calls, so a later count includes what earlier calls added and the order of the
 * calls matters.
 */
#include "programs/keloassign/documents/reply_documents.h"

#include <gtest/gtest.h>

namespace kelo::assign {
namespace {

// Keeps added items in a plain vector for inspection. HasCharge really searches that vector, so
// the reader's handling of a charge already in the tree can be tested with it.
class ListedTree : public ChargeTreeSink {
 public:
  bool HasCharge(const std::string& text) const override {
    // Looks at the top-level items only; an instrument nested under a charge never counts as a
    // listed charge.
    for (const ChargeTreeItem& item : items)
      if (item.text == text) return true;
    return false;
  }
  void AddCharge(ChargeTreeItem item) override { items.push_back(std::move(item)); }

  std::vector<ChargeTreeItem> items;
};

std::string Usage(const std::string& charge) {
  return "<OrlanData><ChargenJob>" + charge + "</ChargenJob></OrlanData>";
}

std::string Nested(const CKeloData& data, std::size_t at, const char* name) {
  const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&data.At(at)->value);
  return nested == nullptr ? "<none>" : (*nested)->GetValue(name);
}

TEST(ReplyDocumentsTest, UsageAnswersFillTheChargeTreeOnce) {
  ListedTree tree;
  const std::string orlan = Usage(
      "<Charge nr='C1' format='FMT_ORLAN' name='Set &amp; Co' id='7' templ='T' counterid='3'>"
      "<Tray name='Tray' id='8' counterid='1'><Clamp name='Clamp' id='9' counterid='2'/></Tray>"
      "<Item name='Single' id='10' counterid='4'/></Charge>");
  // The elements Tray, Clamp and Item have different names, yet all are expected as instruments:
  // their place under the charge counts, not the element name.
  ASSERT_TRUE(ReadUsageAnswer(orlan, tree));
  ASSERT_EQ(tree.items.size(), 1u);
  const ChargeTreeItem& charge = tree.items[0];
  EXPECT_EQ(charge.text, "C1");
  EXPECT_EQ(charge.column1, "Set & Co");
  EXPECT_EQ(charge.column1_image, TreeImage::kWithChildren);
  // Joins three fields so that one comparison covers them: id='7', templ='T' and counterid='3'
  // give "7/T/3".
  EXPECT_EQ(charge.data.id + "/" + charge.data.type_or_template + "/" + charge.data.number_or_counter, "7/T/3");
  ASSERT_EQ(charge.children.size(), 2u);
  // Tray contains Clamp and so gets the image for items with children; Item, the second child,
  // contains nothing and gets the plain instrument image.
  EXPECT_EQ(charge.children[0].image, TreeImage::kWithChildren);
  ASSERT_EQ(charge.children[0].children.size(), 1u);
  EXPECT_EQ(charge.children[0].children[0].text, "Clamp");
  EXPECT_EQ(charge.children[0].children[0].data.number_or_counter, "2");
  EXPECT_EQ(charge.children[1].image, TreeImage::kInstrument);

  // Answers that must leave the tree with its one charge. `read` is the expected return value: a
  // charge already listed or in another format is still a readable answer (true), while a missing
  // counterid, text that is not XML or a wrong root element is a failure (false).
  const struct {
    const char* what;
    std::string document;
    bool read;
  } unchanged[] = {
      {"already listed", orlan, true},
      {"other format", Usage("<Charge nr='C2' format='FMT_OTHER'/>"), true},
      {"instrument without counterid",
       Usage(
           "<Charge nr='C3' format='FMT_ORLAN' name='n' id='1' templ='t' counterid='1'><I name='a' id='2'/></Charge>"),
       false},
      {"not xml", "OK", false},
      {"wrong root", "<Other><ChargenJob/></Other>", false},
  };
  for (const auto& c : unchanged) {
    EXPECT_EQ(ReadUsageAnswer(c.document, tree), c.read) << c.what;
    // The tree is shared by all cases, so a wrongly added item would show up here and in each case
    // after it.
    EXPECT_EQ(tree.items.size(), 1u) << c.what;
  }
  // For FMT_KELO the id field carries the format name, and the nested instrument is dropped
  // although it is complete.
  ASSERT_TRUE(ReadUsageAnswer(
      Usage("<Charge nr='K1' format='FMT_KELO' name='Native'><I name='x' id='1' counterid='1'/></Charge>"), tree));
  ASSERT_EQ(tree.items.size(), 2u);
  EXPECT_EQ(tree.items[1].data.id, "FMT_KELO");
  EXPECT_EQ(tree.items[1].column1_image, TreeImage::kNative);
  EXPECT_TRUE(tree.items[1].children.empty());
}

// A charge whose instruments nest `levels` deep.
std::string DeepCharge(std::size_t levels) {
  std::string charge = "<Charge nr='D' format='FMT_ORLAN' name='n' id='1' templ='t' counterid='1'>";
  // Opens and closes the same number of elements, so the document is well-formed at any depth and
  // only its depth can cause a refusal. With 0 levels the charge has no instruments.
  for (std::size_t i = 0; i < levels; ++i) charge += "<I name='n' id='1' counterid='1'>";
  for (std::size_t i = 0; i < levels; ++i) charge += "</I>";
  return Usage(charge + "</Charge>");
}

TEST(ReplyDocumentsTest, DeepDocumentsAreRefusedWhole) {
  // Root, job and charge take three levels of the bound.
  ListedTree tree;
  // 3 + (kMaxReplyDepth - 2) is one level more than the bound allows.
  EXPECT_FALSE(ReadUsageAnswer(DeepCharge(kMaxReplyDepth - 2), tree));
  // The next answer carries the same charge number, so the tree must be empty here for the count
  // of 1 below to prove that it was added.
  EXPECT_TRUE(tree.items.empty());
  // 3 + (kMaxReplyDepth - 3) is exactly the bound, which is still accepted.
  EXPECT_TRUE(ReadUsageAnswer(DeepCharge(kMaxReplyDepth - 3), tree));
  EXPECT_EQ(tree.items.size(), 1u);
  CKeloData data;
  // The list reader keeps the same bound; this document is three levels over it, and no entry may
  // remain from the part above the bound.
  EXPECT_FALSE(ReadUsageAnswerAsList(DeepCharge(kMaxReplyDepth), data));
  EXPECT_EQ(data.Count(), 0u);
}

TEST(ReplyDocumentsTest, ListsOfTheDevaluePageWhereUsedAndMaterialCheck) {
  CKeloData devalue;
  // The same kind of answer read as a list: the charge becomes a nested list at position 0, with
  // its number under "batchnr" and templ under "template".
  ASSERT_TRUE(ReadUsageAnswerAsList(
      Usage("<Charge nr='C1' format='FMT_ORLAN' name='Set' id='7' templ='T' counterid='3'/>"), devalue));
  EXPECT_EQ(Nested(devalue, 0, "batchnr"), "C1");
  EXPECT_EQ(Nested(devalue, 0, "template"), "T");

  CKeloData used;
  ASSERT_TRUE(
      ReadWhereUsed("<OrlanData><ReverseBatch><Info charge='C1' prog='P' doc='D.pdf'>"
                    "<Date id='2026-12-01 10:00'><Patient name='Doe, J' birth='1970-12-24' insurance='X1'/></Date>"
                    "<Date id='2026-12-02 11:00'/></Info></ReverseBatch></OrlanData>",
                    used));
  // Three values from the Info element and one nested list for each of the two dates make five
  // entries, so the dates stand at positions 3 and 4.
  ASSERT_EQ(used.Count(), 5u);
  EXPECT_EQ(used.GetValue("doc"), "D.pdf");
  EXPECT_EQ(Nested(used, 3, "name"), "Doe, J");
  // Names outside any 8-bit code page arrive as they were sent.
  CKeloData named;
  // The literal is split before the d because a hex escape in C++ takes every hex digit that
  // follows, and d is one.
  ASSERT_TRUE(ReadWhereUsed("<OrlanData><ReverseBatch><Info charge='C' prog='P' doc='D'><Date id='x'>"
                            "<Patient name='\xC5\x81\xC3\xB3" "d\xC5\xBA &#x141;' birth='b' insurance='i'/></Date>"
                            "</Info></ReverseBatch></OrlanData>",
                            named));
  // The raw UTF-8 bytes come through unchanged, and the character reference &#x141; becomes the
  // two bytes C5 81, the same as the letter the name starts with.
  EXPECT_EQ(Nested(named, 3, "name"), "\xC5\x81\xC3\xB3" "d\xC5\xBA \xC5\x81");
  EXPECT_EQ(Nested(used, 4, "date"), "2026-12-02 11:00");
  EXPECT_EQ(Nested(used, 4, "name"), "");

  CKeloData materials;
  const std::string first =
      "<Material format='HIBC'><MatID>5</MatID><Other>x</Other><MatDescription>Glove</MatDescription></Material>";
  ASSERT_TRUE(ReadMaterialCheck(
      "<OrlanData><MatCheckJob option='3' error='MAT_OK'>" + first + "</MatCheckJob></OrlanData>", materials));
  // The option, the error and one nested list for the single material.
  ASSERT_EQ(materials.Count(), 3u);
  EXPECT_EQ(materials.GetValue("option"), "3");
  EXPECT_EQ(Nested(materials, 2, "MatDescription"), "Glove");
  EXPECT_EQ(materials.At(2)->Count(), 3u);
  // A second material without its format refuses the answer; nothing of it is kept.
  EXPECT_FALSE(ReadMaterialCheck("<OrlanData><MatCheckJob option='3' error='E'>" + first +
                                     "<Material><MatID>6</MatID></Material></MatCheckJob></OrlanData>",
                                 materials));
  EXPECT_EQ(materials.Count(), 3u);
}

TEST(ReplyDocumentsTest, HistoryRowsForThePageShown) {
  const std::string history =
      "<MyKeloData><PatientHistory><Assignment timestamp='2026-12-01' doctor='Dr A' remark='r'>"
      "<Instruments>"
      "<Charge nr='N1' date='d1'><Content device='Dev' loadid='4' inst_name='Clamp' inst_content='a, b'/></Charge>"
      "<Charge nr='N1' date='d1'><Content device='Dev' loadid='4' inst_name='Tray' inst_content=''/></Charge>"
      "<Charge nr='N2' date='d2'><Content device='Dev2' loadid='0' inst_name='' inst_content=''/></Charge>"
      "</Instruments><Materials><Material m_id='M1' name='Glove'/></Materials>"
      "</Assignment></PatientHistory></MyKeloData>";
  // One counter object is passed to all the reads of this test.
  RowNumbers numbers;
  std::vector<ChargeListRow> rows;
  ASSERT_TRUE(ReadPatientHistory(history, ChargeListPage::kPatientView, numbers, rows));
  std::vector<std::u16string> names;
  // Folds each row into "name=caption/value", so one comparison covers the order, the numbering
  // and the texts.
  for (const ChargeListRow& row : rows) names.push_back(row.name + u"=" + row.caption + u"/" + row.value);
  // The running number goes up by one per row, from 1 to 13. Both N1 elements form one group:
  // Clamp and Tray come first, then the process rows of N1 once. Tray has empty content and so
  // gets no "Used instruments" row. N2 has no instrument name and gets no instrument rows, only
  // its number with the device and its date.
  EXPECT_EQ(names, (std::vector<std::u16string>{
                       u"1=2026-12-01/", u"Clamp#2=Name/Clamp", u"INSTRM3=Used instruments/a, b", u"Tray#4=Name/Tray",
                       u"CHARGE5=Process document/N1", u"6=Process date/d1", u"7=Medical device/Dev",
                       u"NATIVE_CHARGE8=N2/Dev2", u"9=Process date/d2", u"M1#10=Material/Glove", u"11=Manufacturer/",
                       u"DOCTOR12=Doctor/Dr A", u"REMARK13=Remark/r"}));

  std::vector<ChargeListRow> devalue;
  ASSERT_TRUE(ReadPatientHistory(history, ChargeListPage::kDevalue, numbers, devalue));
  // The patient view has 13 rows, so 11 are expected here.
  EXPECT_EQ(devalue.size(), rows.size() - 2);
  std::vector<ChargeListRow> none;
  // Without a page the document is still read and accepted, but no rows are made.
  EXPECT_TRUE(ReadPatientHistory(history, std::nullopt, numbers, none));
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(
      ReadPatientHistory("<MyKeloData><PatientHistory/></MyKeloData>", ChargeListPage::kPatientView, numbers, none));
  // A history without assignments still gives two rows, the first with a zero date as its caption.
  // The vector was empty before this call, so both come from it.
  ASSERT_EQ(none.size(), 2u);
  EXPECT_EQ(none[0].caption, u"0000-00-00");
  // A charge without content is unreadable, and nothing of the document is shown.
  std::vector<ChargeListRow> kept;
  EXPECT_FALSE(
      ReadPatientHistory("<MyKeloData><PatientHistory><Assignment timestamp='t' doctor='' remark=''>"
                         "<Instruments><Charge nr='1' date='d'/></Instruments></Assignment>"
                         "</PatientHistory></MyKeloData>",
                         ChargeListPage::kPatientView, numbers, kept));
  EXPECT_TRUE(kept.empty());
}

}  // namespace
}  // namespace kelo::assign
