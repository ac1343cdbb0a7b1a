/*
 * Runs the audit, report and evidence-of-training stages over small records and compares the texts
 * they lay out. Each test builds its record through a CRecordFile, passes it to a
 * CStageTestProcess with SetRecord, adds a stage and prints with test::PrintAll; TextsOf then
 * breaks a page into its texts in printing order. The expected lists therefore check both the
 * content and the order of the cells, with empty cells counted as texts. File and process are
 * local to each test or case, so no stage or record carries over to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/layout/print_result.h"
#include "export/stages/print_segment_footer.h"
#include "export/stages/print_segment_header_main.h"
#include "export/stages/print_snippet_sections.h"
#include "export/stages/print_snippet_signature_hand.h"
#include "export/stages/print_snippet_title.h"
#include "export/stages/print_stage_audit.h"
#include "export/stages/print_stage_evidence_of_training.h"
#include "export/stages/print_stage_report.h"
#include "export/stages/record_sections.h"
#include "export/stages/testing/edge_record.h"
#include "export/stages/tests/stage_test_support.h"
#include "export/stages/testing/record_builder.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_protocols.h"
#include "store/kelo_store_report.h"

using kelo::store::CKeloStoreReport;

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;

namespace kelo::layout {

using kelo::storage::spdPrint;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using test::AddChild;
using test::AddText;
using test::CRecordFile;
using test::CStageTestProcess;
using test::TextsOf;

// An audit-trail file of `count` entries: date, action, description, user.
CKeloStorage BuildAuditTrail(CRecordFile& file, int count, const std::string& description = "Record released") {
  // The assertions in this callback leave the callback and not the calling test: a failure is
  // recorded, but the test goes on with whatever record was built up to then.
  return file.Build(CKeloStoreFileProtocol::GetClassId(), [&](const CKeloStorage& root) {
    CKeloStoreFileProtocol trail(root);
    CManagedObjectPtr<CKeloStoreProtocols> entries = trail.GetProtocols(true, false);
    ASSERT_TRUE(entries);
    for (int n = 0; n < count; ++n) {
      CManagedObjectPtr<CKeloStoreProtocol> entry = entries->AddEntry(false);
      ASSERT_TRUE(entry);
      const CKeloStorage& node = entry->GetStorage();
      // The flags are 0, without spdPrint, and the audit test still expects these three texts on
      // the page: this stage does not pick its columns by the print flag.
      AddText(node, CKeloStoreProtocol::ACTION, "Action", ("Entry " + std::to_string(n)).c_str(), 0);
      AddText(node, CKeloStoreProtocol::DESCRIPTION, "Description", description.c_str(), 0);
      AddText(node, CKeloStoreProtocol::USER, "User", "Anna Berg", 0);
    }
  });
}

// Keeps the action texts in page order, found by their prefix: rfind with position 0 matches at
// the start of the text or nowhere. The prefix must stay the same as the one BuildAuditTrail
// writes, or the page would seem to hold no entries.
std::vector<std::string> EntriesOn(const std::string& page) {
  std::vector<std::string> entries;
  for (const std::string& text : TextsOf(page)) {
    if (text.rfind("Entry ", 0) == 0) entries.push_back(text);
  }
  return entries;
}

TEST(AuditStage, EntriesRunOverPagesAndLongTextsAreCutShort) {
  CRecordFile file;
  CStageTestProcess process;
  // 45 characters are more than the description cell shows: the test expects 37 of them and three
  // dots, 40 in all.
  const std::string long_description(45, 'd');
  ASSERT_TRUE(process.SetRecord(BuildAuditTrail(file, 90, long_description).GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageAudit>(nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_GE(printed.pages.size(), 2u);
  // The entries' properties without a name or value print empty cells.
  std::vector<std::string> first;
  for (const std::string& text : TextsOf(printed.pages[0])) {
    if (!text.empty()) first.push_back(text);
  }
  // Guards the range of six taken below, which would run past the end of a shorter list.
  ASSERT_GE(first.size(), 6u);
  // Three headings are followed by the three cells of the first entry, which shows that the
  // heading row comes first and that the columns keep the order action, description, user.
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 6),
            (std::vector<std::string>{"Action", "Description", "User", "Entry 0", std::string(37, 'd') + "...",
                                      "Anna Berg"}));
  size_t entries = 0;
  for (size_t p = 0; p < printed.pages.size(); ++p) {
    const std::vector<std::string> on_page = EntriesOn(printed.pages[p]);
    // Must stop the test here, since front() on this page and back() on it in the next round are
    // undefined for an empty list.
    ASSERT_FALSE(on_page.empty());
    if (p > 0) {
      // The last entry of a page is printed again as the first of the next one, so a reader can
      // see where the list goes on.
      EXPECT_EQ(on_page.front(), EntriesOn(printed.pages[p - 1]).back()) << "page " << p + 1;
    }
    // The repeated entry is counted once. If page 1 held entries 0 to 40 and page 2 entries 40 to
    // 89, the sum would be 41 + (50 - 1) = 90.
    entries += on_page.size() - (p > 0 ? 1 : 0);
  }
  EXPECT_EQ(entries, 90u);
}

TEST(AuditStage, AFileWithoutEntryListPrintsOnePageOfSegments) {
  CRecordFile file;
  CStageTestProcess process;
  // The null callback adds nothing below the root, so the file has the audit-trail class but no
  // list of entries.
  ASSERT_TRUE(process.SetRecord(file.Build(CKeloStoreFileProtocol::GetClassId(), nullptr).GetUnknown()));
  auto footer = MakeManaged<CPrintSegmentFooter>(1009, 203);
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageAudit>(nullptr, nullptr, footer)));
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_EQ(printed.pages.size(), 1u);
  // The footer's three texts are the whole page: the stage adds neither a heading row nor an
  // entry, yet the page is still printed for its segments.
  EXPECT_EQ(TextsOf(printed.pages[0]), (std::vector<std::string>{"record.vrf", "Page 1", ""}))
      << "no logo: its cell stays empty";
  // The first argument is false here and true in BuildAuditTrail, where the list has to come into
  // being. A null result after printing shows that the stage read the record without adding a list
  // to it.
  EXPECT_FALSE(CKeloStoreFileProtocol(process.GetRecord()).GetProtocols(false, false)) << "none was made";
}

// Sets the process code page for a test and back.
class CCodePage {
 public:
  // The member initializer runs before the body, so before_ holds the old code page by the time
  // the new one is set.
  explicit CCodePage(UINT code_page) : before_(GetACP()) { EXPECT_TRUE(kelo::text::SetAnsiCodePage(code_page)); }
  // Runs also when an assertion leaves the test early, so a failing case does not pass its code
  // page on to later tests.
  ~CCodePage() { kelo::text::SetAnsiCodePage(before_); }

 private:
  UINT before_;
};

// The Edge printout, as the record stores it: the lines of its report.
std::vector<std::string> EdgeReportLines() {
  // These are the first six of the twenty lines the test expects. The seventh holds the degree
  // sign, whose bytes depend on the code page, so the test compares it on its own.
  return {"_____________________", "Date: 21/03/2024", "Time: 10:15", "Ser. Num: 5200117", "Cycle Num: 1.234",
          "134C Unwrapped"};
}

TEST(ReportStage, TheEdgeReportPrintsLineByLineInAnyCodePage) {
  // In UTF-8 the degree sign takes two bytes, in Windows-1252 one: the
  // positions of the lines are those of the stored UTF-16 text either way.
  for (UINT code_page : {kelo::text::kCodePageWindows1252, CP_UTF8}) {
    SCOPED_TRACE(code_page);
    // Set before the record is built and, being declared ahead of file and process, restored only
    // after both are destroyed: building, printing and the conversion of the expected text all see
    // the same code page.
    CCodePage ansi(code_page);
    CRecordFile file;
    CStageTestProcess process;
    ASSERT_TRUE(process.SetRecord(test::BuildEdgeRecord(file).GetUnknown()));
    ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageReport>(nullptr, nullptr, nullptr)));
    // A low page: the report takes blocks on two pages.
    test::PrintedPages printed = test::PrintAll(process, CRenderRectangle(0, 0, 200, 200));
    ASSERT_GE(printed.pages.size(), 2u);
    std::vector<std::string> lines;
    for (size_t p = 0; p < printed.pages.size(); ++p) {
      const std::vector<std::string> texts = TextsOf(printed.pages[p]);
      ASSERT_FALSE(texts.empty());
      // The single blank that opens a later page belongs to the page and not to the report. It is
      // checked here and then skipped by the + 1 below, so that lines holds the report alone.
      if (p > 0) {
        EXPECT_EQ(texts.front(), " ") << "a page after the first begins with an empty line";
      }
      lines.insert(lines.end(), texts.begin() + (p > 0 ? 1 : 0), texts.end());
    }
    // Joined with brackets around each line, so that a wrong count shows in the failure message
    // where lines begin and end.
    std::string all;
    for (const std::string& line : lines) all += "[" + line + "]";
    // Has to be an assertion: the fixed positions 6, 7 and 14 below are valid only with this
    // count.
    ASSERT_EQ(lines.size(), 20u) << all;
    const std::vector<std::string> head = EdgeReportLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), head);
    // The expected text goes from UTF-16 through CString as well, so its bytes follow the code
    // page of this round. A plain byte literal could match in one of the two rounds only.
    EXPECT_EQ(lines[6], std::string(CString(u"Time      kPa      \u00B0C").GetString()));
    EXPECT_EQ(lines[7], "          00:00:00  101.3   25.0");
    EXPECT_EQ(lines[14], "Sterilization 00:10:30  305.1  134.5");
    EXPECT_EQ(lines.back(), "_____________________");
  }
}

TEST(ReportStage, AReportStoredReversedPrintsTheRightWayRound) {
  CRecordFile file;
  CStageTestProcess process;
  CKeloStorage record = file.Build(test::kEdgeRecordClass, [](const CKeloStorage& root) {
    CKeloStorage device = AddChild(root, kSectionDevice, "Device");
    CKeloStorage data = AddChild(device, CKeloStoreReport::GetClassId(), "StreamData");
    // Property 4 set to 1 marks the text as stored last line first. The long-line test below
    // leaves it out and expects its lines in stored order.
    ASSERT_TRUE(data.CreateProperty(4).SetValueULong(1, false, true));
    // There is no line feed after the C, so the text has exactly three lines and turning it round
    // does not put an empty line on top.
    ASSERT_TRUE(data.CreateStream("StreamData").WriteString("A\nB\nC"));
  });
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageReport>(nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_EQ(printed.pages.size(), 1u);
  EXPECT_EQ(TextsOf(printed.pages[0]), (std::vector<std::string>{"C", "B", "A"}));
}

TEST(ReportStage, ALineLongerThanAPieceIsPrintedInPieces) {
  CRecordFile file;
  CStageTestProcess process;
  // 5000 characters go over the piece length of 4096 once: the line comes out as 4096 and 904
  // characters.
  const std::string long_line(5000, 'x');
  CKeloStorage record = file.Build(test::kEdgeRecordClass, [&](const CKeloStorage& root) {
    CKeloStorage device = AddChild(root, kSectionDevice, "Device");
    CKeloStorage data = AddChild(device, CKeloStoreReport::GetClassId(), "StreamData");
    // The short second line shows that reading goes on at the right place after the last piece of
    // the long one.
    ASSERT_TRUE(data.CreateStream("StreamData").WriteString((long_line + "\nend").c_str()));
  });
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageReport>(nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process, CRenderRectangle(0, 0, 600, 400));
  std::vector<std::string> lines;
  for (const std::string& page : printed.pages) {
    for (const std::string& text : TextsOf(page)) {
      // Drops the blank that opens each page after the first, so the result does not depend on
      // where the pages break.
      if (text != " ") lines.push_back(text);
    }
  }
  EXPECT_EQ(lines, (std::vector<std::string>{std::string(4096, 'x'), std::string(904, 'x'), "end"}));
  // Checks that the run came to its regular end, which the texts alone would not show.
  EXPECT_EQ(printed.run.end, CPrintRun::End::kLastPage);
}

TEST(ReportStage, ARecordWithoutReportSkipsTheStage) {
  CRecordFile file;
  CStageTestProcess process;
  ASSERT_TRUE(process.SetRecord(file.Build(test::kEdgeRecordClass, nullptr).GetUnknown()));
  // The stage is accepted although the record has no report. The lack shows when printing, where
  // the stage yields no page at all.
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageReport>(nullptr, nullptr, nullptr)));
  EXPECT_TRUE(test::PrintAll(process).pages.empty());
}

TEST(EvidenceOfTrainingStage, TheTextsTheSpacerAndTheCertificate) {
  // Each case gives the ids of the two texts, says whether the record gets a certificate, and
  // lists the expected page. With printed false, texts is not looked at.
  struct Case {
    const char* name;
    LONG first;
    LONG second;
    bool certificate;
    std::vector<std::string> texts;
    bool printed;
  } cases[] = {
      {"whole", 2001, 2002, true,
       {"I am appointed to validate the reprocessing.", "Signing needs a password known only to me.", " ",
        "Certificate information for Anna Berg", "Serial", "0A:1B"},
       true},
      // The spacer is always there, but alone it prints nothing.
      {"no texts, no certificate", 9990, 9991, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordFile file;
    CStageTestProcess process;
    CKeloStorage record = file.Build("{C4FF535F-3EFC-45F3-B8E8-011742553E82}", [&](const CKeloStorage& root) {
      if (!c.certificate) return;
      CKeloStorage certificate = AddChild(root, kSectionShelfCertificate, "ShelfCertificate");
      // The name of the title property, not its value, ends up in the heading: "Anna Berg" becomes
      // "Certificate information for Anna Berg".
      AddText(certificate, 3, "Anna Berg", "", spdPrint | spdTitle);
      // Printed as a name and value pair although its flags are 0.
      AddText(certificate, 4, "Serial", "0A:1B", 0);
    });
    ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
    ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageEvidenceOfTraining>(nullptr, nullptr, c.first, c.second, 2050)));
    test::PrintedPages printed = test::PrintAll(process);
    // A case without content must give no page, not an empty one. The check also protects pages[0]
    // below.
    ASSERT_EQ(printed.pages.size(), c.printed ? 1u : 0u);
    if (c.printed) {
      EXPECT_EQ(TextsOf(printed.pages[0]), c.texts);
    }
  }
}

}  // namespace
}  // namespace kelo::layout
