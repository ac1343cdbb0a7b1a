/*
 * Checks how long values are split into lines, and how the routine test, its records table, the
 * service note and the user-defined fields are printed. The property stages select by flags, so
 * the records mix printable properties with titles, invisible ones and unflagged ones that must
 * not appear. SetRecord has to come before AddStage, because the routine-test stages are refused
 * at that point if the record gives them nothing to print. PropertyRowsByPage finds its rows by
 * the prefix that Name writes, so these two helpers must change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/layout/print_result.h"
#include "export/stages/line_split.h"
#include "export/stages/print_stage_property_lists.h"
#include "export/stages/print_stage_routine_test_records.h"
#include "export/stages/record_sections.h"
#include "export/stages/testing/record_builder.h"
#include "export/stages/tests/stage_test_support.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_table.h"
#include "store/kelo_store_user_defined.h"

using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreFileServiceNote;
using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreTable;

namespace kelo::layout {

using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {

using test::AddChild;
using test::AddText;
using test::CRecordFile;
using test::CStageTestProcess;
using test::kPrinted;
using test::TextsOf;

std::string Name(int n) { return "Property " + std::to_string(n); }

// The split function returns one line and takes it off the front of the text it is given by
// reference. The text is passed in by value, so the caller's string stays whole. The loop body
// runs before the test, so an empty text still gives one call, and a split that took nothing off
// would never end.
std::vector<std::string> SplitAll(CString text, CString (*split)(CString&)) {
  std::vector<std::string> lines;
  do lines.emplace_back(split(text).GetString());
  while (!text.IsEmpty());
  return lines;
}

TEST(LineSplit, LongValuesBreakAtTheirLastBlankWithinEightyCharacters) {
  std::string words;
  while (words.size() < 200) words += "abcdefgh ";
  // A word and its blank take nine characters, so the loop stops at 207. The cut to 200 leaves
  // "ab" at the end, which keeps the last line from ending in a blank and failing the check below.
  words.resize(200);
  const std::vector<std::string> wrapped = SplitAll(words.c_str(), SplitAtWidth);
  ASSERT_EQ(wrapped.size(), 3u);
  for (const std::string& line : wrapped) {
    EXPECT_LE(line.size(), 80u);
    // The blank at which a line breaks must belong to neither line's end.
    EXPECT_NE(line.back(), ' ');
  }
  const std::string solid(85, 'x');
  // Without a blank to break at, the line is cut hard at 80 characters and the other five go to
  // the next line.
  EXPECT_EQ(SplitAll(solid.c_str(), SplitAtWidth), (std::vector<std::string>{std::string(80, 'x'), "xxxxx"}));
  // The routine test keeps a line feed inside its line; the service note
  // and the user-defined fields end the line there.
  EXPECT_EQ(SplitAll("a\nb", SplitAtWidth), (std::vector<std::string>{"a\nb"}));
  EXPECT_EQ(SplitAll("a\nb", SplitAtBreakOrWidth), (std::vector<std::string>{"a", "b"}));
}

// A routine-test file whose routine test holds the properties, and whose
// records table has the captions and rows given.
CKeloStorage BuildRoutineTest(CRecordFile& file, int properties,
                              const std::vector<std::pair<std::string, std::vector<std::string>>>& rows = {}) {
  return file.Build(CKeloStoreFileRoutineTest::GetClassId(), [&](const CKeloStorage& root) {
    // The routine test is a child of the root, next to the records table, and not the root itself.
    CKeloStorage test = AddChild(root, CKeloStoreRoutineTest::GetClassId(), CKeloStoreRoutineTest::GetStorageName());
    AddText(test, 3, "Routine test", "", spdPrint | spdTitle);
    // Ids start at 10, so 120 properties take 10 to 129 and stay clear of the title at 3 and of
    // the two unprinted ones from 2000 on.
    for (int n = 0; n < properties; ++n) AddText(test, 10 + n, Name(n).c_str(), "value", kPrinted);
    // Has the print flag but is invisible as well, which must keep it off the page; the next one
    // simply lacks the print flag.
    AddText(test, 2000, "Hidden", "x", spdPrint | spdInvisible);
    AddText(test, 2001, "Not printed", "x", 0);
    // Without rows the file gets no table at all, not an empty one. The test for files that stay
    // out of the layout relies on this.
    if (rows.empty()) return;
    CKeloStorage table = AddChild(root, CKeloStoreTable::GetClassId(), CKeloStoreTable::GetStorageName());
    // Captions are stored as values under ids 4 to 6 with empty names. Row cells use the same ids,
    // so cell 0 with id 4 belongs under "Date".
    AddText(table, 4, "", "Date", 0);
    AddText(table, 5, "", "Result", 0);
    AddText(table, 6, "", "User", 0);
    for (const auto& [name, cells] : rows) {
      // A name that is already there is used again instead of adding a second child, so a repeated
      // row name writes its cells into the existing row.
      CKeloStorage row = table.GetStorage(name.c_str()).IsValid()
                             ? table.GetStorage(name.c_str())
                             : AddChild(table, CKeloStoreTable::GetClassId(), name.c_str());
      // The id is 4 plus the position in the row. A fourth cell gets id 7, for which the table has
      // no caption.
      for (size_t c = 0; c < cells.size(); ++c) AddText(row, 4 + static_cast<ULONG>(c), "", cells[c].c_str(), 0);
    }
  });
}

// Every property row of the pages, in order, and the page each starts on.
std::vector<std::vector<std::string>> PropertyRowsByPage(const test::PrintedPages& printed) {
  std::vector<std::vector<std::string>> pages;
  for (const std::string& page : printed.pages) {
    std::vector<std::string> names;
    for (const std::string& text : TextsOf(page)) {
      if (text.rfind("Property ", 0) == 0) names.push_back(text);
    }
    // Added even when no name was found, so that the index in the result stays the page index.
    pages.push_back(names);
  }
  return pages;
}

TEST(RoutineTestStage, ManyPropertiesRunOverPagesAndAPageComesOutAgainTheSame) {
  CRecordFile file;
  CStageTestProcess process;
  ASSERT_TRUE(process.SetRecord(BuildRoutineTest(file, 120).GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageRoutineTest>(nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process);
  const std::vector<std::vector<std::string>> pages = PropertyRowsByPage(printed);
  // Three pages are needed so that page 2, printed again below, is a full page in the middle of
  // the run.
  ASSERT_GE(pages.size(), 3u);
  std::vector<std::string> all;
  for (const auto& page : pages) all.insert(all.end(), page.begin(), page.end());
  std::vector<std::string> expected;
  // Comparing the joined pages with 0 to 119 in order shows that no property is lost, doubled or
  // moved at a page break.
  for (int n = 0; n < 120; ++n) expected.push_back(Name(n));
  EXPECT_EQ(all, expected) << "title, invisible and unprinted properties are left out";
  // Written as p + 1 < size because size() - 1 would wrap round to a huge number if no page had
  // been printed.
  for (size_t p = 0; p + 1 < printed.results.size(); ++p) EXPECT_EQ(printed.results[p], kPrintPageFull);
  // The last page carries all three flags at once: it counts as full, ends the stage and ends the
  // printout.
  EXPECT_EQ(printed.results.back(), kPrintPageFull | kPrintStageFinished | kPrintLastPage);

  testing::CRenderTargetRecording target;
  // Page numbers start at 1 here, so page 2 is pages[1] of the first run. Asking for it after the
  // run has reached its end shows that a page can be laid out again out of turn.
  ASSERT_EQ(process.PrintPage(2, &target, test::kPage), kPrintPageFull);
  EXPECT_EQ(target.GetText(), printed.pages[1]);
}

TEST(RoutineTestStage, AFileWithoutPrintablePropertiesOrRecordsStaysOutOfTheLayout) {
  CRecordFile file;
  CStageTestProcess process;
  ASSERT_TRUE(process.SetRecord(BuildRoutineTest(file, 0).GetUnknown()));
  // With no numbered properties, the title, the invisible and the unflagged property are what is
  // left, and none of them counts as printable. AddStage therefore returns false.
  EXPECT_FALSE(process.AddStage(MakeManaged<CPrintStageRoutineTest>(nullptr, nullptr, nullptr)));
  EXPECT_FALSE(process.AddStage(MakeManaged<CPrintStageRoutineTestRecords>(1010, nullptr, nullptr, nullptr)));
}

TEST(RoutineTestRecordsStage, TheHeadingRowHoldsTheCaptionsAndEveryPageRepeatsIt) {
  // The second row has four cells against three captions, to show that a row may be wider than the
  // heading.
  std::vector<std::pair<std::string, std::vector<std::string>>> rows = {
      {"Row0001", {"01.02.2024", "passed", "Anna"}},
      {"Row0002", {"02.02.2024", "failed", "Ben", "note"}},
  };
  // Runs from 3 to 59 and adds 57 rows, enough to go over a page break.
  for (int n = 3; n < 60; ++n) {
    char name[16];
    std::snprintf(name, sizeof(name), "Row%04d", n);
    // The text "Row 3" with a blank is what gets counted below. The storage name "Row0003" has no
    // blank and would not match if it were ever printed.
    rows.push_back({name, {"03.02.2024", "passed", "Row " + std::to_string(n)}});
  }
  // The same name twice: the row is printed once.
  rows.push_back({"Row0003", {"03.02.2024", "passed", "Row 3"}});
  CRecordFile file;
  CStageTestProcess process;
  ASSERT_TRUE(process.SetRecord(BuildRoutineTest(file, 1, rows).GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageRoutineTestRecords>(1010, nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_GE(printed.pages.size(), 2u);
  int row_texts = 0;
  for (const std::string& page : printed.pages) {
    const std::vector<std::string> texts = TextsOf(page);
    // Guards the three captions taken from the front of the page just below.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
              (std::vector<std::string>{"Date", "Result", "User"}));
    for (const std::string& text : texts) row_texts += text.rfind("Row ", 0) == 0 ? 1 : 0;
  }
  // The first two rows have "Anna" and "Ben" in the third column and are not counted. A second
  // printing of Row0003 would make this 58.
  EXPECT_EQ(row_texts, 57) << "rows 3 to 59, each once";
  const std::vector<std::string> first = TextsOf(printed.pages[0]);
  // Three captions, three cells and four cells make the ten texts compared.
  const std::vector<std::string> expected = {"Date",       "Result", "User", "01.02.2024", "passed", "Anna",
                                             "02.02.2024", "failed", "Ben",  "note"};
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 10), expected)
      << "a row with a fourth property gets a fourth cell";
}

TEST(ServiceNoteStage, TheNotesPrintablePropertiesWithTheirLines) {
  CRecordFile file;
  CStageTestProcess process;
  CKeloStorage record = file.Build(CKeloStoreFileServiceNote::GetClassId(), [](const CKeloStorage& root) {
    CKeloStorage note = AddChild(root, "{DB1D56DD-77EE-4A5D-907E-427D2E165B29}", "ServiceNote");
    AddText(note, 3, "Service note", "Filter", spdPrint | spdTitle);
    // The carriage return and line feed together make one break: the value gives two texts under a
    // single name, with no empty one between.
    AddText(note, 4, "Task", "Change the filter\r\nand the seal", kPrinted);
    // An empty value does not drop the property: its name is printed with an empty cell beside it.
    AddText(note, 5, "Due", "", kPrinted);
  });
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageServiceNote>(nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_EQ(printed.pages.size(), 1u);
  EXPECT_EQ(TextsOf(printed.pages[0]),
            (std::vector<std::string>{"Task", "Change the filter", "and the seal", "Due", ""}));
}

TEST(UserDefinedFieldsStage, TheFieldsMarkedForPrintingOfTheDevice) {
  CRecordFile file;
  CStageTestProcess process;
  CKeloStorage record = file.Build("{9F9703FC-BE65-4876-BC96-1B6E38B83508}", [](const CKeloStorage& root) {
    CKeloStorage device = AddChild(root, kSectionDevice, "Device");
    // The fields are looked for below the device section, not directly below the root.
    CKeloStorage fields = AddChild(device, kSectionUserFields, "1000.UserDefined");
    // A bare line feed breaks the value too. The three fields after this one are each kept off the
    // page by a different flag setting: title, invisible and no flag at all.
    AddText(fields, 4, "Tray", "Tray A\nTray B", kPrinted);
    AddText(fields, 5, "Title", "x", spdPrint | spdTitle);
    AddText(fields, 6, "Secret", "x", spdPrint | spdInvisible);
    AddText(fields, 7, "Unprinted", "x", 0);
  });
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageUserDefinedFields>(nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_EQ(printed.pages.size(), 1u);
  EXPECT_EQ(TextsOf(printed.pages[0]), (std::vector<std::string>{"Tray", "Tray A", "Tray B"}));
}

}  // namespace
}  // namespace kelo::layout
