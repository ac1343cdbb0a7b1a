// The whole printout of each kind of record file, laid out by the stages an
// export module builds for it: which stage fills which page, what each page
// is titled and numbered, and that printing leaves the record file as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export/layout/print_result.h"
#include "export/stages/testing/edge_record.h"
#include "export/stages/testing/record_builder.h"
#include "export/stages/tests/record_layout.h"
#include "store/kelo_store_protocols.h"
#include "store/kelo_store_table.h"
#include "store/kelo_store_user_defined.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreFileServiceNote;
using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreTable;

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;
using kelo::store::CKeloStoreUser;

namespace kelo::layout {

using kelo::storage::smfSingleWriter;
using kelo::storage::spdPrint;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using test::AddChild;
using test::AddText;
using test::CRecordFile;
using test::CRecordLayoutProcess;
using test::kPrinted;
using test::TextsOf;

// An A4 page across, in hundredths of an inch.
const CRenderRectangle kA4Landscape(0, 0, 1169, 827);
const CRenderRectangle kA4Portrait(0, 0, 827, 1169);

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// What a page is titled (the texts of its title up to the charge number or
// the end of the header) and its page number.
struct PageHead {
  std::string title;
  std::string number;
  bool operator==(const PageHead&) const = default;
};

void PrintTo(const PageHead& head, std::ostream* out) { *out << "{" << head.title << ", " << head.number << "}"; }

PageHead HeadOf(const std::string& page, const std::string& first_title) {
  const std::vector<std::string> texts = TextsOf(page);
  PageHead head;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] != first_title) continue;
    head.title = texts[i];
    for (size_t j = i + 1; j + 1 < texts.size() && texts[j] == " - "; j += 2) head.title += " - " + texts[j + 1];
    break;
  }
  for (const std::string& text : texts) {
    if (text.rfind("Page ", 0) == 0) head.number = text;
  }
  return head;
}

std::vector<PageHead> HeadsOf(const test::PrintedPages& printed, const std::string& first_title) {
  std::vector<PageHead> heads;
  for (const std::string& page : printed.pages) heads.push_back(HeadOf(page, first_title));
  return heads;
}

TEST(RecordLayouts, AProcessRecordPrintsChartReportProtocolsValuesAndInformation) {
  CRecordFile file;
  CKeloStorage record = test::BuildEdgeRecord(file);
  const std::string before = FileBytes(file.Path());
  CKeloStorage settings = CKeloStorage::CreateTemporary(smfSingleWriter);
  CRecordLayoutProcess process;
  process.Begin();
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.SetSettings(settings.GetUnknown()));
  test::PrintedPages printed = test::PrintAll(process, kA4Landscape);
  EXPECT_EQ(printed.run.end, CPrintRun::End::kLastPage);
  // No user-defined field is printable: that stage stays out.
  EXPECT_EQ(HeadsOf(printed, "Parameters"), (std::vector<PageHead>{{"Parameters - Chart", "Page 1"},
                                                                   {"Parameters - Report", "Page 2"},
                                                                   {"Parameters - Protocols", "Page 3"},
                                                                   {"Parameters - Measured values", "Page 4"},
                                                                   {"Parameters - Information", "Page 5"}}));
  for (LONG result : printed.results) EXPECT_GE(result, 0);
  EXPECT_EQ(printed.results.back() & kPrintLastPage, kPrintLastPage);
  EXPECT_NE(printed.pages[0].find("bitmap "), std::string::npos) << "the chart's picture";
  // Every page shows the record's file name in its footer.
  for (const std::string& page : printed.pages) EXPECT_EQ(test::CountText(page, "record.vrf"), 1);
  EXPECT_EQ(FileBytes(file.Path()), before) << "printing changed the record file";
}

TEST(RecordLayouts, ARoutineTestPrintsItsPropertiesThenItsRecords) {
  CRecordFile file;
  CKeloStorage record = file.Build(CKeloStoreFileRoutineTest::GetClassId(), [](const CKeloStorage& root) {
    CKeloStorage test = AddChild(root, CKeloStoreRoutineTest::GetClassId(), CKeloStoreRoutineTest::GetStorageName());
    for (int n = 0; n < 100; ++n) AddText(test, 10 + n, ("Check " + std::to_string(n)).c_str(), "passed", kPrinted);
    CKeloStorage table = AddChild(root, CKeloStoreTable::GetClassId(), CKeloStoreTable::GetStorageName());
    AddText(table, 4, "", "Date", 0);
    AddText(table, 5, "", "Record", 0);
    for (int n = 0; n < 3; ++n) {
      CKeloStorage row = AddChild(table, CKeloStoreTable::GetClassId(), ("Row" + std::to_string(n)).c_str());
      AddText(row, 4, "", "01.02.2024", 0);
      AddText(row, 5, "", ("cycle " + std::to_string(n)).c_str(), 0);
    }
  });
  CRecordLayoutProcess process;
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.SetSettings(CKeloStorage::CreateTemporary(smfSingleWriter).GetUnknown()));
  test::PrintedPages printed = test::PrintAll(process, kA4Landscape);
  EXPECT_EQ(HeadsOf(printed, "Routine test"), (std::vector<PageHead>{{"Routine test", "Page 1"},
                                                                     {"Routine test", "Page 2"},
                                                                     {"Routine test - Records", "Page 3"}}));
  ASSERT_EQ(printed.pages.size(), 3u);
  EXPECT_EQ(test::CountText(printed.pages[2], "cycle 2"), 1);
}

TEST(RecordLayouts, AServiceNoteIsOnePage) {
  CRecordFile file;
  CKeloStorage record = file.Build(CKeloStoreFileServiceNote::GetClassId(), [](const CKeloStorage& root) {
    CKeloStorage note = AddChild(root, "{DB1D56DD-77EE-4A5D-907E-427D2E165B29}", "ServiceNote");
    AddText(note, 4, "Task", "Change the filter", kPrinted);
  });
  CRecordLayoutProcess process;
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.SetSettings(CKeloStorage::CreateTemporary(smfSingleWriter).GetUnknown()));
  test::PrintedPages printed = test::PrintAll(process, kA4Landscape);
  EXPECT_EQ(HeadsOf(printed, "Service note"), (std::vector<PageHead>{{"Service note", "Page 1"}}));
  EXPECT_EQ(test::CountText(printed.pages[0], "Change the filter"), 1);
}

TEST(RecordLayouts, AnAuditTrailRunsOverPagesUnderItsTitle) {
  CRecordFile file;
  CKeloStorage record = file.Build(CKeloStoreFileProtocol::GetClassId(), [](const CKeloStorage& root) {
    CManagedObjectPtr<CKeloStoreProtocols> entries = CKeloStoreFileProtocol(root).GetProtocols(true, false);
    ASSERT_TRUE(entries);
    for (int n = 0; n < 400; ++n) {
      CManagedObjectPtr<CKeloStoreProtocol> entry = entries->AddEntry(false);
      ASSERT_TRUE(entry);
      AddText(entry->GetStorage(), CKeloStoreProtocol::ACTION, "Action", ("Entry " + std::to_string(n)).c_str(), 0);
      AddText(entry->GetStorage(), CKeloStoreProtocol::DESCRIPTION, "Description",
              "The record was released by its operator", 0);
    }
  });
  const std::string before = FileBytes(file.Path());
  CRecordLayoutProcess process;
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.SetSettings(CKeloStorage::CreateTemporary(smfSingleWriter).GetUnknown()));
  test::PrintedPages printed = test::PrintAll(process, kA4Landscape);
  const std::vector<PageHead> heads = HeadsOf(printed, "Protocols");
  ASSERT_GE(heads.size(), 2u);
  for (size_t p = 0; p < heads.size(); ++p) {
    EXPECT_EQ(heads[p], (PageHead{"Protocols", "Page " + std::to_string(p + 1)}));
  }
  EXPECT_EQ(test::CountText(printed.All(), "Entry 399"), 1);
  EXPECT_EQ(FileBytes(file.Path()), before) << "printing changed the record file";
}

TEST(RecordLayouts, AnEvidenceOfTrainingIsOnePortraitPageWithItsSignatures) {
  CRecordFile file;
  CKeloStorage record = file.Build(test::kEvidenceOfTrainingClass, [](const CKeloStorage& root) {
    CKeloStorage company = AddChild(root, kSectionCompany, "Company");
    AddText(company, 3, "Company", "", spdPrint | spdTitle);
    AddText(company, 4, "Name", "Clinic", kPrinted);
    CKeloStorage user = AddChild(root, kSectionUser, "User");
    EXPECT_TRUE(user.CreateProperty(CKeloStoreUser::FIRST_NAME).SetValueString("Anna", false, true));
    EXPECT_TRUE(user.CreateProperty(CKeloStoreUser::LAST_NAME).SetValueString("Berg", false, true));
    CKeloStorage certificate = AddChild(root, kSectionShelfCertificate, "ShelfCertificate");
    AddText(certificate, 3, "Anna Berg", "", spdPrint | spdTitle);
    AddText(certificate, 4, "Serial", "0A:1B", 0);
  });
  CRecordLayoutProcess process;
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.SetSettings(CKeloStorage::CreateTemporary(smfSingleWriter).GetUnknown()));
  test::PrintedPages printed = test::PrintAll(process, kA4Portrait);
  ASSERT_EQ(printed.pages.size(), 1u);
  const std::vector<std::string> texts = TextsOf(printed.pages[0]);
  const std::vector<std::string> head(texts.begin(), texts.begin() + 9);
  EXPECT_EQ(head, (std::vector<std::string>{"Company", "Name", "Clinic", "Appointment and instruction", " ",
                                            "for persons who validate the", " ", "sterilisation", "Created on: "}));
  for (const char* expected : {"I am appointed to validate the reprocessing.", "Certificate information for Anna Berg",
                               "Berg, Anna", "Date, Signature", "Date, Signature (Operator)"}) {
    EXPECT_EQ(test::CountText(printed.pages[0], expected), 1) << expected;
  }
  EXPECT_EQ(test::CountText(printed.pages[0], "Page 1"), 0) << "its footer is the signatures'";
}

}  // namespace
}  // namespace kelo::layout
