/*
 * Writes PDFs to a temporary folder, has CScannerPdf scan them and compares the column values it
 * gathers with the stored forms expected. The good documents come from MakeRecordPdf, with the
 * record in the XMP packet or, failing that, in the information dictionary. The bad ones are the
 * same documents cut or altered at places found by searching the text, so they depend on the exact
 * wording the fixture writes. The last tests also limit the time a refusal may take.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sys/testing/pipe_trap.h"
#include "platform/sys/testing/temp_folder.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/scanner_pdf.h"
#include "views/file_list/core/tests/pdf_fixture.h"

namespace kelo::views::file_list {
namespace {

using kelo::sys::testing::PipeTrap;
using kelo::sys::testing::TempFolder;
using testing::MakeRecordPdf;
using testing::PacketLayout;
using testing::XmpProperty;

class PdfScanner : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = (folder_ / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a scanner opens the path. Binary mode keeps the byte offsets in the cross-reference table
    // right.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string Text(const CScannerPdf& scanner, const std::string& key) {
    const ColumnEntry* entry = scanner.values().Find(key);
    return entry == nullptr || entry->value.kind() != ColumnValue::Kind::kText ? "<none>" : entry->value.text();
  }

  TempFolder folder_{"file_list_pdf"};
};

// Dates and spans are expected from the origin, not from the shown value: 45063.336909722222 is 17
// May 2023 plus 29109 seconds, thus 08:05:09, though the value shows the day alone. The span
// 1.0854629629629630 is one day and 7384 seconds, stored as 0001 days and 02:03:04. The device
// name also checks that the entities the fixture wrote are turned back into characters. The
// information dictionary has a device name too, which must lose against the packet's.
TEST_F(PdfScanner, TheXmpPropertiesBecomeColumnValues) {
  const std::string path = Write(
      "record.pdf", MakeRecordPdf(
                        {
                            {section::kDeviceInformation, "4", "Device", "65536", "Steri <1> & co", "", ""},
                            {section::kProcessData, "4", "Start", "655360", "17.05.2023", "45063.336909722222", "%d.%m.%Y"},
                            {section::kProcessData, "6", "Duration", "983040", "1:02", "1.0854629629629630", ""},
                            {section::kClearing, "5", "Passed", "65536", "Yes", "1", ""},
                            {section::kClearing, "6", "Released by", "65536", "anna", "", ""},
                            {section::kUserFields, "7", "Ward", "65536", "W1", "", ""},
                            {section::kProcessData, "8", "", "65536", "no name", "", ""},
                        },
                        {{"/DeviceName", "ignored"}}));
  // The fixture is a sound PDF.
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()), 0);
  CScannerPdf scanner;
  ASSERT_TRUE(scanner.Scan(path));
  EXPECT_EQ(Text(scanner, GetColumnKey(3)), "Steri <1> & co");
  EXPECT_EQ(Text(scanner, GetColumnKey(5)), "a20230517080509");
  EXPECT_EQ(Text(scanner, GetColumnKey(7)), "a+0001020304");
  EXPECT_EQ(Text(scanner, MakeNamedColumnKey(section::kUserFields, "Ward")), "W1");
  EXPECT_EQ(Text(scanner, GetColumnKey(8)), "<none>");
  EXPECT_EQ(scanner.values().GetColorClass(), 1);
}

// The export writes its packet on one line, longer than any line the
// reader keeps; the packet is read whole, up to its own bound.
TEST_F(PdfScanner, APacketOnOneLineIsReadWholeUpToItsBound) {
  std::vector<XmpProperty> properties;
  for (int i = 0; i < 60; ++i)
    properties.push_back({section::kUserFields, "0", "Field " + std::to_string(i), "65536", "value " + std::to_string(i), "", ""});
  // Put last, so that column 3 is filled only if the packet was read to its end.
  properties.push_back({section::kDeviceInformation, "4", "Device", "65536", "Steri 9", "", ""});
  const std::string path = Write("one_line.pdf", MakeRecordPdf(properties, {}, PacketLayout::kOneLine));
  // Needs qpdf on the path: where the shell cannot find it, the status is not 0 and the check
  // fails.
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()), 0);
  CScannerPdf scanner;
  ASSERT_TRUE(scanner.Scan(path));
  EXPECT_EQ(Text(scanner, GetColumnKey(3)), "Steri 9");
  EXPECT_EQ(Text(scanner, MakeNamedColumnKey(section::kUserFields, "Field 59")), "value 59");

  // What lies beyond the bound is not read; what came before it counts.
  properties.insert(properties.begin() + 1, {section::kUserFields, "0", "Long", "65536",
                                             std::string(CScannerPdf::kMaxPacketBytes, 'x'), "", ""});
  // The long value alone has as many characters as the bound has bytes, so the bound falls inside
  // it. Field 0 stands before it and is kept; the device stands behind it and is lost, yet the
  // scan still succeeds.
  CScannerPdf bounded;
  ASSERT_TRUE(bounded.Scan(Write("beyond.pdf", MakeRecordPdf(properties, {}, PacketLayout::kOneLine))));
  EXPECT_EQ(Text(bounded, MakeNamedColumnKey(section::kUserFields, "Field 0")), "value 0");
  EXPECT_EQ(Text(bounded, GetColumnKey(3)), "<none>");
}

// Neither document names a program. A routine test gets a fixed text in column 11, a service note
// the value of its Name property, which then gets no column of its own. The release time 45063.5,
// noon on 17 May 2023, fills columns 5 and 6 alike, since the record has no start or duration.
TEST_F(PdfScanner, RoutineTestsAndServiceNotesFillTheProgramColumn) {
  CScannerPdf routine;
  ASSERT_TRUE(routine.Scan(Write(
      "routine.pdf", MakeRecordPdf({{section::kRoutineTest, "4", "Leak", "65536", "ok", "", ""},
                                    {section::kClearing, "7", "Released at", "655360", "", "45063.5", ""}},
                                   {}))));
  EXPECT_EQ(Text(routine, GetColumnKey(11)), "Contrôle de routine");
  EXPECT_EQ(Text(routine, GetColumnKey(5)), "a20230517120000");
  EXPECT_EQ(Text(routine, GetColumnKey(6)), "a20230517120000");
  EXPECT_FALSE(routine.values().Find(MakeNamedColumnKey(section::kRoutineTest, "Leak"))->visible);

  CScannerPdf note;
  ASSERT_TRUE(note.Scan(Write("note.pdf", MakeRecordPdf({{section::kServiceNote, "4", "Name", "65536", "Filter change", "", ""}}, {}))));
  EXPECT_EQ(Text(note, GetColumnKey(11)), "Filter change");
  EXPECT_EQ(note.values().Find(MakeColumnKey(section::kServiceNote, 4)), nullptr);
}

// With no properties the catalogue names no metadata, which sends the scanner to the information
// dictionary. The date is read day first, and "Yes" is kept as text with the number 1 beside it.
TEST_F(PdfScanner, WithoutXmpTheInformationDictionaryIsRead) {
  CScannerPdf scanner;
  ASSERT_TRUE(scanner.Scan(Write("info.pdf", MakeRecordPdf({}, {{"/DeviceName", "Steri 9"},
                                                                {"/StartDateTime", "17/05/2023 08:05:09"},
                                                                {"/ClearingIdentity", "anna"},
                                                                {"/ClearingPassed", "Yes"}}))));
  EXPECT_EQ(Text(scanner, GetColumnKey(3)), "Steri 9");
  EXPECT_EQ(Text(scanner, GetColumnKey(5)), "a20230517080509");
  EXPECT_EQ(Text(scanner, GetColumnKey(13)), "Yes");
  EXPECT_EQ(scanner.values().Find(GetColumnKey(13))->numeric_value, ColumnValue(std::int64_t{1}));
  EXPECT_EQ(scanner.values().GetColorClass(), 1);
}

TEST_F(PdfScanner, CraftedDocumentsAreRefusedQuickly) {
  const std::string good = MakeRecordPdf({}, {{"/DeviceName", "x"}});
  // The first match is the table itself, because the later "startxref" is followed by an offset
  // and not by "0 ".
  const std::size_t xref_at = good.find("xref\n0 ");
  std::string huge_count = good;
  // The seven characters replaced end before the real count, so its digit joins the new ones:
  // 999999999 and 6 read as 9999999996, more than 32 bits hold.
  huge_count.replace(xref_at, 7, "xref\n0 999999999");
  std::string far_offset = good;
  // The 10 is the length of "startxref" with its line feed; all behind it is replaced by an offset
  // far past the end of the file.
  far_offset.replace(good.rfind("startxref\n") + 10, good.size() - good.rfind("startxref\n") - 10, "99999999999\n%%EOF\n");
  // The run has no line feed, so it makes one line with the table's "xref", and startxref now
  // points at the start of that run.
  std::string long_lines = good.substr(0, xref_at) + std::string(2'000'000, 'x') + good.substr(xref_at);
  const std::string cases[] = {
      "",
      "%PDF-1.4\n",
      good.substr(0, good.size() - 40),
      huge_count,
      far_offset,
      std::string(3'000'000, 'A') + "\nstartxref\n0\n%%EOF\n" + std::string(100, ' '),
  };
  const auto start = std::chrono::steady_clock::now();
  int n = 0;
  for (const std::string& content : cases) {
    CScannerPdf scanner;
    EXPECT_FALSE(scanner.Scan(Write("bad" + std::to_string(n) + ".pdf", content))) << n;
    ++n;
  }
  CScannerPdf scanner;
  EXPECT_FALSE(scanner.Scan((folder_ / "missing.pdf").string()));
  // A line far longer than any the reader keeps is cut, not held whole.
  EXPECT_TRUE(scanner.Scan(Write("long.pdf", long_lines)));
  // One limit for all the cases together, the writing of the files included.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(PdfScanner, APipeOrDeviceUnderADocumentsNameIsRefusedAtOnce) {
  const PipeTrap trap(folder_ / "pipe.pdf", folder_ / "link.pdf");
  std::vector<std::filesystem::path> names = trap.names();
  names.push_back("/dev/zero");
  for (const std::filesystem::path& name : names) {
    SCOPED_TRACE(name.string());
    CScannerPdf scanner;
    // Starts as true, so the check below passes only if Scan really returned false. /dev/zero is
    // in the list because reading it would never come to an end.
    bool scanned = true;
    EXPECT_TRUE(trap.AnswersPromptly([&] { scanned = scanner.Scan(name.string()); }));
    EXPECT_FALSE(scanned);
  }
}

}  // namespace
}  // namespace kelo::views::file_list
