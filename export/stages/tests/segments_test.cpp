/*
 * Checks the header, sub-header and footer of a printed record page, and the snippets such
 * segments hold, by the texts they draw. Each test builds a record file, binds it to the stage
 * test process, and then either draws single boxes or runs the page loop with a stage that has no
 * body of its own. The recording target keeps a draw list, from which TextsOf takes the texts in
 * drawing order. Binding and page preparation come before a box is made, because record data,
 * strings and fonts are reached through the process and the target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/layout/print_stage_frame.h"
#include "export/stages/print_segment_footer.h"
#include "export/stages/print_segment_header_main.h"
#include "export/stages/print_segment_header_sub.h"
#include "export/stages/print_snippet_date_time.h"
#include "export/stages/print_snippet_pagination.h"
#include "export/stages/print_snippet_sections.h"
#include "export/stages/print_snippet_signature_hand.h"
#include "export/stages/print_snippet_software_information.h"
#include "export/stages/print_snippet_title.h"
#include "export/stages/record_sections.h"
#include "export/stages/testing/record_builder.h"
#include "export/stages/tests/stage_test_support.h"
#include "store/kelo_store_modules.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreModules;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUser;

namespace kelo::layout {

using kelo::storage::spdInvisible;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using test::AddChild;
using test::AddText;
using test::CRecordFile;
using test::CStageTestProcess;
using test::kPrinted;
using test::kPrintedTitle;
using test::TextsOf;
using testing::CRenderTargetRecording;

constexpr char kProcessRecordClass[] = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";
constexpr char kTrainingClass[] = "{C4FF535F-3EFC-45F3-B8E8-011742553E82}";

// A stage that places one text, so that a page shows its segments.
class CBodyStage : public CPrintStageFrame {
 public:
  CBodyStage(CPrintSegment* header, CPrintSegment* sub_header, CPrintSegment* footer)
      : CPrintStageFrame(header, sub_header, footer) {}
  // Leaves the table untouched, so the texts found on the page come from the segments around the
  // body.
  LONG PrintBody(CRenderDivWithTable* table, CRenderTarget* target, ULONG page) override { return 3; }
};

// Lays out the snippet or segment box on its own, the way a page would,
// and answers its draw list.
std::vector<std::string> DrawBox(CPrintProcess& process, CManagedObjectPtr<CRenderDivBase> box,
                                 CRenderTargetRecording& target) {
  // A snippet with nothing to show may answer no box, which counts here as an empty list of texts.
  if (!box) return {};
  // Layout has to come before drawing. The target is not cleared here, so a test that draws a
  // second time calls Clear first, or it would read the earlier texts again.
  box->Render(&target, CRenderRectangle(0, 0, 600, 400));
  box->Draw(&target);
  return TextsOf(target.GetText());
}

// Holds one process, one recording target and one record file per test; gtest makes a new fixture
// for each test, so strings set in one do not reach the next.
struct SegmentTest : ::testing::Test {
  // Binds the record and lets the process register its fonts and values.
  void Bind(const CKeloStorage& record) {
    ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
    // A box drawn alone does not pass through the page loop, so the fonts, the em and the padding
    // are put in place by hand.
    process.PreparePage(1, &target, kPage);
  }
  std::vector<std::string> Draw(CPrintSnippet& snippet, ULONG page = 1) {
    return DrawBox(process, snippet.CreateDiv(&process, &target, page), target);
  }
  std::vector<std::string> Draw(CPrintSegment& segment, ULONG page = 1) {
    return DrawBox(process, segment.CreateDiv(&process, &target, page), target);
  }

  CStageTestProcess process;
  CRenderTargetRecording target;
  CRecordFile file;
  // Same size as the default page of PrintAll and as the rectangle in DrawBox, so the page that is
  // prepared and the box that is laid out agree.
  const CRenderRectangle kPage{0, 0, 600, 400};
};

// Runs the whole path through PrintAll: the stage takes its segments, the page loop lays them out,
// and the draw list must hold header, title, charge number and footer in this order.
TEST_F(SegmentTest, ARecordPageShowsItsHeaderTitleChargeNumberAndFooter) {
  CKeloStorage record = file.Build(kProcessRecordClass, [](const CKeloStorage& root) {
    CKeloStorage device = AddChild(root, kSectionDevice, "Device");
    AddText(AddChild(device, kSectionInformation, "0000.Information"), 4, "Device", "Edge 1", kPrinted);
    AddText(AddChild(device, kSectionProcessData, "0020.ProcessData"), 8, "Charge", "C-17", kPrinted);
  });
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  // Bitmap rows are padded to a multiple of four bytes: two pixels of 24 bits take 6 bytes, so the
  // single row needs 8. The header size of 40 is that of a BITMAPINFOHEADER.
  PrintBitmap logo;
  logo.header.biSize = 40;
  logo.header.biWidth = 2;
  logo.header.biHeight = 1;
  logo.header.biPlanes = 1;
  logo.header.biBitCount = 24;
  logo.bits.assign(8, 0xFF);
  // Stored under the number that the footer below gets as its second argument, and before
  // printing, when the footer looks for it.
  process.Resources().SetBitmap(203, logo);

  auto header = MakeManaged<CPrintSegmentHeaderMain>(1002, 1004, 1003, 1005, 1006, 1007, kSectionDevice);
  auto footer = MakeManaged<CPrintSegmentFooter>(1009, 203);
  ASSERT_TRUE(process.AddStage(MakeManaged<CBodyStage>(header, nullptr, footer)));
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_EQ(printed.pages.size(), 1u);
  // No Begin: the print time is 0, the first day of the OLE calendar.
  const std::vector<std::string> expected = {"Created on: ", "30.12.1899", "Created at: ", "00:00:00", "Edge 1",
                                             " - ", "Parameters", " - ", "Chart", "Charge", " ", "C-17",
                                             "record.vrf", "Page 1"};
  // The title joins the device name from the record with captions 1006 and 1007. Caption 1006 is
  // stored with a trailing blank, which is gone in the printed text.
  EXPECT_EQ(TextsOf(printed.pages[0]), expected);
  // TextsOf picks out text entries only, so the logo has to be looked for in the raw draw list.
  EXPECT_NE(printed.pages[0].find("bitmap 2x1"), std::string::npos) << printed.pages[0];
}

TEST_F(SegmentTest, AHeaderWithoutTextsKeepsThreeColumns) {
  Bind(file.Build(kProcessRecordClass, nullptr));
  // No title texts, no charge number: the date stays, the other two cells
  // are empty placeholders.
  CPrintSegmentHeaderMain header(1002, 1004, kNoCaption, kNoCaption, 9990, kNoCaption, nullptr);
  // The id 9990 has no entry in the string table, so it tests a caption whose text is missing,
  // while kNoCaption asks for none at all. Both have to leave the column in place.
  CManagedObjectPtr<CRenderDivBase> box = header.CreateDiv(&process, &target, 1);
  auto* table = dynamic_cast<CRenderDivWithTable*>(box.Get());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetColumnCount(), 3);
  // The middle cell has to exist even when empty, with automatic width, so that the date keeps its
  // place in the first column.
  auto* middle = table->GetCell(0, 1);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->GetStyles(false)->GetSize()->GetWidthUnit(), kUnitAuto);
  EXPECT_EQ(DrawBox(process, box, target), (std::vector<std::string>{"Created on: ", "30.12.1899", "", ""}));
}

TEST_F(SegmentTest, TitlesWrapAtTheirLineLengthWithTheSeparatorBetweenLines) {
  Bind(file.Build(kProcessRecordClass, nullptr));
  // 60 characters: a line that reaches 30 is cut back to its last blank.
  process.Resources().SetString(7001, "Appointment and instruction for persons who validate cycles");
  // The first 30 characters end inside "for", so the line is cut back to 27. The remaining 31
  // characters are one too many, so "cycles" moves to a third line. The separator is drawn as a
  // text of its own between lines.
  CPrintSnippetTitle title(7001, kNoCaption, nullptr, " ", 30, true);
  EXPECT_EQ(Draw(title), (std::vector<std::string>{"Appointment and instruction", " ", "for persons who validate", " ",
                                                   "cycles"}));
  // Neither the caption id nor the record, which has no device section, yields a title text, so no
  // box is made.
  CPrintSnippetTitle empty(9990, kNoCaption, kSectionDevice, " - ", 30, false);
  EXPECT_FALSE(empty.CreateDiv(&process, &target, 1));
}

TEST_F(SegmentTest, DateAndTimeRowsFollowTheirIds) {
  Bind(file.Build(kProcessRecordClass, nullptr));
  // Sets the print time; without it the date would stay at day 0 of the OLE calendar.
  process.Begin();
  // Each row has a caption and a value, so two rows give 4 texts and the date alone gives 2. The
  // third case has a time format but no caption, and the time row is dropped as a whole.
  struct Case {
    LONG time_format;
    LONG time_caption;
    size_t texts;
  } cases[] = {{1003, 1005, 4}, {kNoCaption, kNoCaption, 2}, {1003, kNoCaption, 2}};
  for (const Case& c : cases) {
    target.Clear();
    CPrintSnippetDateTime snippet(1002, 1004, c.time_format, c.time_caption);
    const std::vector<std::string> texts = Draw(snippet);
    ASSERT_EQ(texts.size(), c.texts) << c.time_format;
    EXPECT_EQ(texts[0], "Created on: ");
    // Compares with the print time the process holds, not with the clock, so a run across midnight
    // gives the same result.
    EXPECT_EQ(texts[1], std::string(COleDateTime(process.GetPrintTime()).Format("%d.%m.%Y").GetString()));
  }
  // Date ids without texts and no time ids leave no row, and then there is no box either.
  CPrintSnippetDateTime nothing(9990, 9991, kNoCaption, kNoCaption);
  EXPECT_FALSE(nothing.CreateDiv(&process, &target, 1));
}

TEST_F(SegmentTest, TheTrainingFooterSignsWithTheTraineesNameAndABlankOperatorLine) {
  Bind(file.Build(kTrainingClass, [](const CKeloStorage& root) {
    CKeloStorage user = AddChild(root, kSectionUser, "User");
    EXPECT_TRUE(user.CreateProperty(CKeloStoreUser::FIRST_NAME).SetValueString("Anna", false, true));
    EXPECT_TRUE(user.CreateProperty(CKeloStoreUser::LAST_NAME).SetValueString("Berg", false, true));
  }));
  // The left entry signs with the name from the user section, the right one leaves it out through
  // kSignatureNoName.
  CPrintSegmentFooter footer(MakeManaged<CPrintSnippetSignatureHand>(5000, 0), nullptr,
                             MakeManaged<CPrintSnippetSignatureHand>(5001, kSignatureNoName));
  CManagedObjectPtr<CRenderDivBase> box = footer.CreateDiv(&process, &target, 1);
  auto* table = dynamic_cast<CRenderDivWithTable*>(box.Get());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetColumnCount(), 2) << "the null middle entry takes no column";
  const std::string line(40, '_');
  // Each column has nine texts, drawn one column after the other. The right one has a blank where
  // the left has "Berg, Anna", so the line and its caption keep the same place in both.
  const std::vector<std::string> expected = {" ", "Berg, Anna", " ", " ", " ", " ", " ", line, "Date, Signature",
                                             " ", " ", " ", " ", " ", " ", " ", line, "Date, Signature (Operator)"};
  EXPECT_EQ(DrawBox(process, box, target), expected);
}

TEST_F(SegmentTest, PaginationFillsOnlyItsOnePlaceholder) {
  Bind(file.Build(kProcessRecordClass, nullptr));
  // A plain printf would expect arguments for %s and %n as well, and %n even writes through its
  // argument. Here only %lu takes the page number, %% becomes a single percent sign, and the rest
  // stays as text.
  process.Resources().SetString(7002, "%s %lu of %n 100%%");
  struct Case {
    LONG format;
    ULONG page;
    std::vector<std::string> texts;
  } cases[] = {
      {1009, 12, {"Page 12"}},
      {7002, 3, {"%s 3 of %n 100%"}},
      {9990, 1, {}},
  };
  for (const Case& c : cases) {
    target.Clear();
    CPrintSnippetPagination pagination(c.format);
    // The page number matters only here, so the other tests leave it at its default of 1. A format
    // id without a text draws nothing.
    EXPECT_EQ(Draw(pagination, c.page), c.texts) << c.format;
  }
}

// Covers the choice of entries: those without the printed flag and those with an empty value are
// left out. The invisible flag hides an entry of the device information but not one of the company
// section.
TEST_F(SegmentTest, TheSubHeaderShowsThePrintableSectionsSideBySide) {
  Bind(file.Build(kProcessRecordClass, [](const CKeloStorage& root) {
  CKeloStorage company = AddChild(root, kSectionCompany, "Company");
  AddText(company, 3, "Company", "", kPrintedTitle);
  AddText(company, 4, "Name", "Clinic", kPrinted | spdInvisible);
  AddText(company, 5, "Hidden", "not printed", 0);
  CKeloStorage device = AddChild(root, kSectionDevice, "Device");
  CKeloStorage information = AddChild(device, kSectionInformation, "0000.Information");
  AddText(information, 3, "Device information", "", kPrintedTitle);
  AddText(information, 4, "Device", "Edge 1", kPrinted);
  AddText(information, 5, "", "", kPrinted);
  // Long enough to wrap in its column. It breaks between words: the first line has 32 characters,
  // and the next word would make it 37.
  AddText(information, 6, "Note",
          "a long remark on the device that runs over more than one line of the section box, and on",
          kPrinted);
  AddText(information, 7, "Secret", "invisible", kPrinted | spdInvisible);
  CKeloStorage clearing = AddChild(device, kSectionClearing, "2000.Clearing");
  AddText(clearing, 3, "Release", "", kPrintedTitle);
  AddText(clearing, 4, "Released by", "", kPrinted);
  }));

  CPrintSegmentHeaderSub sub_header(kSectionDevice);
  CManagedObjectPtr<CRenderDivBase> box = sub_header.CreateDiv(&process, &target, 1);
  auto* table = dynamic_cast<CRenderDivWithTable*>(box.Get());
  ASSERT_NE(table, nullptr);
  // The three columns are company, device information and clearing.
  EXPECT_EQ(table->GetColumnCount(), 3) << "no process data, so no third section";
  const std::vector<std::string> expected = {
      "Company", "Name", "Clinic",
      "Device information", "Device", "Edge 1", "Note", "a long remark on the device that",
      "runs over more than one line of", "the section box, and on",
      // Only empty values: the caption alone.
      "Release"};
  EXPECT_EQ(DrawBox(process, box, target), expected);

  // Without a parent section the company is all that is left, as it hangs directly below the root.
  CPrintSegmentHeaderSub nothing_below(nullptr);
  target.Clear();
  EXPECT_EQ(Draw(nothing_below), (std::vector<std::string>{"Company", "Name", "Clinic"}));
}

// The heading is text 2050, a blank, and the title of the certificate section. The serial number
// appears although its entry has no printed flag, unlike in the sub-header.
TEST_F(SegmentTest, TheCertificateCaptionFollowsItsPrefixText) {
  Bind(file.Build(kTrainingClass, [](const CKeloStorage& root) {
    CKeloStorage certificate = AddChild(root, kSectionShelfCertificate, "ShelfCertificate");
    AddText(certificate, 3, "Anna Berg", "", kPrintedTitle);
    AddText(certificate, 4, "Serial", "0A:1B", 0);
  }));
  CPrintSnippetCertificate snippet(2050);
  EXPECT_EQ(Draw(snippet), (std::vector<std::string>{"Certificate information for Anna Berg", "Serial", "0A:1B"}));
}

TEST_F(SegmentTest, SoftwareInformationListsTheModulesAndNeverWritesTheRecord) {
  Bind(file.Build(kProcessRecordClass, [](const CKeloStorage& root) {
    CKeloStoreRecord writer(root);
    CManagedObjectPtr<CKeloStoreModules> modules = writer.GetModules(true);
    ASSERT_TRUE(modules);
    // The first call for a name passes true to have the module made, the second passes false and
    // has to find that same module.
    EXPECT_TRUE(modules->GetModule("Parser", true)->SetModuleName("Module", "parser_edge"));
    EXPECT_TRUE(modules->GetModule("Parser", false)->SetVersion("Version", "1.2"));
    EXPECT_TRUE(modules->GetModule("Device", true)->SetModuleName("Module", "device_edge"));
    EXPECT_TRUE(modules->GetModule("Device", false)->SetVersion("Version", "3.4"));
  }));
  CPrintSnippetSoftwareInformation snippet;
  const std::vector<std::string> texts = Draw(snippet);
  // One title plus a caption and a value for each of five lines makes 11, so captions stand at odd
  // indexes and their values at the even ones after them.
  ASSERT_EQ(texts.size(), 11u) << "title and five lines";
  EXPECT_EQ(texts[1], "Manufacturer:");
  EXPECT_EQ(texts[3], "Software:");
  EXPECT_EQ(texts[4], "KeloDesk");

  // Has its own file name, because the fixture's file is still in use under the default one. This
  // record has no module list, so the title and two lines remain.
  CRecordFile bare("bare.vrf");
  CKeloStorage record = bare.Build(kProcessRecordClass, nullptr);
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  target.Clear();
  EXPECT_EQ(Draw(snippet), (std::vector<std::string>{"Software Information", "Manufacturer:", "Quorvane", "Software:",
                                                     "KeloDesk"}));
  // Looks into the record after drawing: a snippet that asked for the modules with the creating
  // flag would have left an empty list behind.
  EXPECT_FALSE(record.GetStorage("Modules").IsValid()) << "printing made a module list";
}

}  // namespace
}  // namespace kelo::layout
