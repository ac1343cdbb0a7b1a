// The three writers of the text export, through its print process: the
// device's report as text, the sensors' samples as CSV (read by Python's
// csv module), the storage tree as XML (checked by xmllint and read back
// by the XML storage back end), and files that are complete or absent.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "export/text/output_file.h"
#include "export/text/print_process_text.h"
#include "export/text/tests/text_record.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/oleaut/bstr.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "storage/filesystem/filesystem_interfaces.h"

using kelo::filesystem::IEngineFileSystem;
using kelo::filesystem::fsafSingleReader;

namespace kelo::text_export {

using kelo::storage::sptDateTime;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::sys::testing::TempFolder;
using namespace test;

std::string ReadAll(const fs::path& path) {
  // Binary, so that CR and LF reach the comparisons as stored. A file that does not open reads as
  // an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Nothing but the target is left in its folder (no temporary file).
std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  // A missing folder gives an empty list instead of an exception. The order of entries is not
  // specified, so the tests compare lists of one name.
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// Uses the print process in a fixed order: Begin, then the record, then the job, then Run. The job
// storage is a named local so that it lives until Run has returned.
TextRunResult RunExport(const CKeloStorage& record, const std::string& path) {
  CPrintProcessText process;
  process.Begin();
  EXPECT_TRUE(process.SetRecord(record.GetUnknown()));
  CKeloStorage job = NewJob(path);
  EXPECT_TRUE(process.SetSettings(job.GetUnknown()));
  return process.Run();
}

class TextWriters : public ::testing::Test {
 protected:
  TempFolder folder_{"kelo_text_export"};
};

TEST_F(TextWriters, TheReportIsWrittenAsStoredOrWithItsLinesTurnedRound) {
  struct Case {
    ULONG order;
    const char* text;
    std::string expected;
  };
  // For order 0, AddReport writes no order property, so the stored order is also what a report
  // without one gets. \xB0 and C are separate literals because C is a hexadecimal digit and would
  // be taken into the escape.
  const Case cases[] = {
      {0, "A\nB\n", "A\r\nB\r\n"},
      {1, "A\nB\n", "B\r\nA\r\n"},
      // The ANSI code page, no byte-order mark.
      {0, "Temp\xE9rature 121 \xB0" "C\n", "Temp\xE9rature 121 \xB0" "C\r\n"},
  };
  for (const Case& c : cases) {
    CKeloStorage record = NewRecord();
    AddReport(AddDevice(record), c.text, c.order);
    // The path is the same in each case, so the second and third runs also replace an earlier
    // export.
    const fs::path path = folder_ / "report.txt";
    ASSERT_EQ(RunExport(record, path.string()), TextRunResult::kWritten) << c.text;
    EXPECT_EQ(ReadAll(path), c.expected) << c.order << " " << c.text;
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"report.txt"});
  }
}

TEST_F(TextWriters, TheExtensionChoosesTheWriterAndAnyOtherWritesNothing) {
  CKeloStorage record = NewRecord();
  CKeloStorage device = AddDevice(record);
  AddReport(device, "line\n", 0);
  AddSensors(device, {{"T1", 2}});
  struct Case {
    const char* name;
    TextRunResult result;
    const char* begins;  // null: no file
  };
  // The folders a/b/c do not exist beforehand, so the export has to make them. Mixed case in the
  // extensions shows that case does not matter.
  const Case cases[] = {
      {"a/b/c/samples.CsV", TextRunResult::kWritten, "\"Horodatage\";\"T1\"\r\n"},
      {"tree.XML", TextRunResult::kWritten, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<KeloStorage Class="},
      {"report.Txt", TextRunResult::kWritten, "line\r\n"},
      {"record.pdf", TextRunResult::kNothingToWrite, nullptr},
      {"no_extension", TextRunResult::kNothingToWrite, nullptr},
      {"", TextRunResult::kNothingToWrite, nullptr},
  };
  for (const Case& c : cases) {
    const fs::path path = folder_ / c.name;
    // The empty name is passed on as an empty path; folder_ / "" would name the folder itself.
    EXPECT_EQ(RunExport(record, *c.name ? path.string() : std::string()), c.result) << c.name;
    if (c.begins == nullptr) {
      // For the empty name, path is the folder, which exists, so testing for existence alone would
      // fail here.
      EXPECT_FALSE(fs::exists(path) && fs::is_regular_file(path)) << c.name;
    } else {
      EXPECT_EQ(ReadAll(path).rfind(c.begins, 0), 0u) << c.name << ": " << ReadAll(path);
    }
  }
}

TEST_F(TextWriters, ARecordWithoutWhatAWriterReadsGivesAnEmptyFile) {
  CKeloStorage not_a_record = CKeloStorage::CreateTemporary(kTemporaryMode);
  CKeloStorage without_device = NewRecord();
  CKeloStorage without_sensors = NewRecord();
  AddDevice(without_sensors);
  CKeloStorage without_channels = NewRecord();
  // The first sensor has samples but no channel class property; the second has the class but no
  // samples. Neither yields a column, and without a column there is no heading either.
  AddSensors(AddDevice(without_channels), {{"no class", 3, ""}, {"no samples", 0}});
  const std::pair<const char*, CKeloStorage> cases[] = {
      {"other.txt", not_a_record},   {"other.xml", not_a_record},       {"other.csv", not_a_record},
      {"nodevice.csv", without_device}, {"nosensors.csv", without_sensors}, {"nochannels.csv", without_channels},
      {"noreport.txt", without_sensors},
  };
  for (const auto& [name, record] : cases) {
    const fs::path path = folder_ / name;
    // Having nothing to put in the file still counts as kWritten; kNothingToWrite is the answer
    // for a path that selects no writer.
    EXPECT_EQ(RunExport(record, path.string()), TextRunResult::kWritten) << name;
    EXPECT_TRUE(fs::exists(path)) << name;
    EXPECT_EQ(fs::file_size(path), 0u) << name;
  }
}

TEST_F(TextWriters, AFileThatCannotBeWrittenLeavesNothingBehind) {
  CKeloStorage record = NewRecord();
  AddReport(AddDevice(record), "line\n", 0);
  // A file where a folder of the path should be.
  std::ofstream(folder_ / "blocker") << "x";
  EXPECT_EQ(RunExport(record, (folder_ / "blocker" / "report.txt").string()), TextRunResult::kFailed);

  EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"blocker"});

  // A folder that cannot be written (the owner's rights do not bind root).
  if (::geteuid() == 0) return;
  const fs::path locked = folder_ / "locked";
  fs::create_directory(locked);
  std::ofstream(locked / "report.txt") << "an older export";
  ::chmod(locked.c_str(), 0500);
  // Mode 0500 lets the folder be listed and entered but no entry be made or renamed in it, so the
  // export fails although report.txt itself is there.
  EXPECT_EQ(RunExport(record, (locked / "report.txt").string()), TextRunResult::kFailed);
  ::chmod(locked.c_str(), 0700);
  EXPECT_EQ(FolderEntries(locked), std::vector<std::string>{"report.txt"});
}

TEST(OutputFile, AFileNotCommittedLeavesTheEarlierExportWhole) {
  TempFolder folder{"kelo_text_export"};
  const fs::path path = folder / "out.txt";
  std::ofstream(path) << "old";
  {
    COutputFile file;
    ASSERT_TRUE(file.Open(path.string().c_str()));
    ASSERT_TRUE(file.Write("half\n"));
    EXPECT_EQ(ReadAll(path), "old") << "the target is untouched while the file is written";
  }
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.txt"});
  EXPECT_EQ(ReadAll(path), "old");

  // The same path again, this time committed. Each LF becomes CR LF, and a last line without a
  // break gets none: a\nb is stored as a\r\nb.
  COutputFile file;
  ASSERT_TRUE(file.Open(path.string().c_str()));
  ASSERT_TRUE(file.Write("a\nb"));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadAll(path), "a\r\nb");
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.txt"});
}

// The CSV file read by Python's csv module, one row per line, cells joined
// by a unit separator, line breaks inside cells shown as <CR> and <LF>.
std::vector<std::string> CsvRows(const fs::path& path) {
  // Opening with newline='' hands the line ends to the csv module unchanged, as it needs for
  // breaks inside quoted cells. Replacing CR and LF in the cells before printing keeps one row to
  // one output line, which the split below relies on.
  const std::string script =
      "import csv,sys\n"
      "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
      "  for row in csv.reader(f, delimiter=';'):\n"
      "    print('\\x1f'.join(c.replace('\\r', '<CR>').replace('\\n', '<LF>') for c in row))\n";
  const fs::path program = path.parent_path() / "read_csv.py";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before Python starts.
  std::ofstream(program) << script;
  const auto result = RunCommand("/usr/bin/python3 " + Quoted(program) + " " + Quoted(path));
  fs::remove(program);
  EXPECT_EQ(result.status, 0) << result.output;
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < result.output.size()) {
    const std::size_t end = result.output.find('\n', start);
    // Without a final line break, end is npos; the count is then larger than what is left, and
    // substr stops at the end of the string.
    rows.push_back(result.output.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return rows;
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = row.find('\x1f', start);
    cells.push_back(row.substr(start, end - start));
    if (end == std::string::npos) return cells;
    start = end + 1;
  }
}

TEST_F(TextWriters, CsvHasARowPerSampleOfTheLongestChannelAndAColumnPerChannel) {
  CKeloStorage record = NewRecord();
  // A malformed class, a creatable class that is no channel (the category
  // manager) and a channel without samples give no column.
  AddSensors(AddDevice(record), {{"Short", 3},
                                 {"not a class", 4, "{not a class}"},
                                 {"no channel", 4, "{0002E005-0000-0000-C000-000000000046}"},
                                 {"Long", 5},
                                 {"Empty", 0}});
  const fs::path path = folder_ / "samples.csv";
  ASSERT_EQ(RunExport(record, path.string()), TextRunResult::kWritten);
  const std::string bytes = ReadAll(path);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
  const std::vector<std::string> rows = CsvRows(path);
  ASSERT_EQ(rows.size(), 6u) << bytes;
  EXPECT_EQ(Cells(rows[0]), (std::vector<std::string>{"Horodatage", "Short", "Long"}));
  // The numbering counts the sensors that give no column too: Long has index 3, so its cells run
  // from 30.0 in row 1 to 34.0 in row 5.
  for (std::size_t row = 1; row < rows.size(); ++row) {
    const std::vector<std::string> cells = Cells(rows[row]);
    ASSERT_EQ(cells.size(), 3u) << rows[row];
    // The fourth sensor reads 30 + i at its sample i.
    EXPECT_EQ(cells[2], std::to_string(30 + row - 1) + ".0") << rows[row];
    // Beyond its samples the first channel's answers stand, whatever they are.
    if (row > 3) continue;
    EXPECT_FALSE(cells[0].empty()) << "the time of the first channel's sample " << row - 1;
    EXPECT_EQ(cells[1], std::to_string(row - 1) + ".0") << rows[row];
  }
}

TEST_F(TextWriters, HostileSensorNamesStayInTheirCellsAndAreNoFormulas) {
  CKeloStorage record = NewRecord();
  AddSensors(AddDevice(record), {{"He said \"hot\"", 1}, {"=HYPERLINK(\"x\")", 1}, {"@SUM(A1)", 1}, {"a;b\nc", 1}});
  const fs::path path = folder_ / "hostile.csv";
  ASSERT_EQ(RunExport(record, path.string()), TextRunResult::kWritten);
  const std::vector<std::string> rows = CsvRows(path);
  ASSERT_GE(rows.size(), 1u);
  // The last name holds a plain LF, but line breaks reach the file as CR LF, inside a quoted cell
  // as well. The apostrophe before = and @ makes a spreadsheet take the cell as text.
  EXPECT_EQ(Cells(rows[0]),
            (std::vector<std::string>{"Horodatage", "He said \"hot\"", "'=HYPERLINK(\"x\")", "'@SUM(A1)", "a;b<CR><LF>c"}));
}

TEST(CsvCell, QuotesAreDoubledAndFormulaStartsDefusedButNumbersKept) {
  // An apostrophe goes in when the text starts with =, +, - or @, unless a sign begins a complete
  // number: -12.5, -1,25 and -1.5E+03 stay, while a lone - and -1.5e, whose exponent has no
  // digits, are marked. The leading quote in the last case is not such a start. A break is still a
  // plain LF at this stage.
  const std::pair<const char*, const char*> cases[] = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"say \"x\"", "\"say \"\"x\"\"\""},
      {"=1+2", "\"'=1+2\""},
      {"+cmd", "\"'+cmd\""},
      {"-cmd", "\"'-cmd\""},
      {"@cmd", "\"'@cmd\""},
      {"-12.5", "\"-12.5\""},
      {"+3", "\"+3\""},
      {"-1,25", "\"-1,25\""},
      {"-1.5E+03", "\"-1.5E+03\""},
      {"-", "\"'-\""},
      {"-1.5e", "\"'-1.5e\""},
      {"a;b", "\"a;b\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"bell\x07", "\"bell\x07\""},
      {"\"=quoted\"", "\"\"\"=quoted\"\"\""},
  };
  for (const auto& [text, cell] : cases) EXPECT_EQ(CsvCell(text), cell) << text;
}

TEST(XmlText, EveryTextBecomesAWellFormedAttributeValue) {
  // Tab, LF and CR become character references because an XML parser turns raw ones in an
  // attribute into spaces. BEL and ESC are not allowed in XML 1.0 even as references, so U+FFFD,
  // the bytes EF BF BD, replaces them. The ANSI byte B0 comes out as UTF-8 C2 B0.
  const std::pair<const char*, const char*> cases[] = {
      {"<&>", "&lt;&amp;&gt;"},
      {"\"'", "&quot;&apos;"},
      {"a\nb\rc", "a&#xa;b&#xd;c"},
      {"a\tb", "a&#x9;b"},
      {"bell\x07" "esc\x1b", "bell\xEF\xBF\xBD" "esc\xEF\xBF\xBD"},
      {"\xB0" "C", "\xC2\xB0" "C"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeXmlText(text), escaped) << text;
}

TEST(VariantText, NumbersAndDatesAreWrittenWithoutTheLocale) {
  CComVariant third(1.0 / 3.0);
  CComVariant integer(42L);
  CComVariant text(u"as it is");
  COleDateTime noon;
  // A date is written as its day number, counted from 30 December 1899: 21 March 2024 is day
  // 45372, and noon adds half a day.
  noon.SetDateTime(2024, 3, 21, 12, 0, 0);
  CComVariant date(noon);
  CComVariant empty;
  EXPECT_EQ(CPrintProcessText::VariantToText(third), "0.333333333333333");
  EXPECT_EQ(CPrintProcessText::VariantToText(integer), "42");
  EXPECT_EQ(CPrintProcessText::VariantToText(text), "as it is");
  EXPECT_EQ(CPrintProcessText::VariantToText(date), "45372.5");
  EXPECT_EQ(CPrintProcessText::VariantToText(empty), "0");
}

// A tree with what the XML writer must carry: names and values with markup
// characters and line breaks, a range, a default, codes, a property with
// only a value, streams of bytes and a child storage.
CKeloStorage XmlRecord() {
  CKeloStorage record = NewRecord();
  CKeloProperty named = record.CreateProperty(10);
  EXPECT_TRUE(named.SetName("a <b> & c"));
  EXPECT_TRUE(named.SetValueString("line 1\nline 2\ttab \"q\"", false, true));
  EXPECT_TRUE(named.SetFormat("%s"));
  EXPECT_TRUE(named.SetFlags(0x10));
  EXPECT_TRUE(named.SetDisplay(0x3));
  CKeloProperty ranged = record.CreateProperty(11);
  EXPECT_TRUE(ranged.SetName("Temperature"));
  EXPECT_TRUE(ranged.SetValueDouble(121.5, VT_R8, false, true));
  EXPECT_TRUE(ranged.SetRange(CComVariant(1.5), CComVariant(134.25)));
  EXPECT_TRUE(ranged.SetDefaultULong(121));
  // Gets a value and nothing else, so that the test can expect an element with just Id and Value.
  EXPECT_TRUE(record.CreateProperty(12).SetValueULong(7, false, true));
  COleDateTime noon;
  noon.SetDateTime(2024, 3, 21, 12, 0, 0);
  CKeloProperty date = record.CreateProperty(13);
  EXPECT_TRUE(date.SetValueDate(noon, false, true));
  // Its type tells a reader that the neutral number is a date.
  EXPECT_TRUE(date.SetType(sptDateTime));
  CKeloStorage child = AddSection(record, Section::Device, "Device & more");
  EXPECT_TRUE(child.CreateProperty(4).SetValueString("inside", false, true));
  CKeloStream stream = child.CreateStream("Data");
  // Begins with a zero byte, which would end the data early if it were handled as a C string.
  const BYTE bytes[] = {0x00, 0xAB};
  EXPECT_TRUE(stream.Write(bytes, sizeof bytes));
  return record;
}

std::string WithoutRootName(std::string xml) {
  const std::size_t name = xml.find(" Name=\"");
  // The text searched for is seven characters long with its leading space, so name + 7 is just
  // past the opening quote. If there is no name, the sum wraps round to 6, and the test below
  // keeps erase from running.
  const std::size_t end = xml.find('"', name + 7);
  if (name != std::string::npos && end != std::string::npos) xml.erase(name, end + 1 - name);
  return xml;
}

CKeloStorage OpenXml(const fs::path& path) {
  CComPtr<IEngineFileSystem> engine;
  EXPECT_EQ(kelo::com::CreateInstance(kelo::filesystem::CLSID_ComEngineFileSystem, engine), S_OK);
  // The failed EXPECT does not stop this function, so a null engine must be caught before it is
  // used; the caller's ASSERT on IsValid then ends the test.
  if (!engine) return CKeloStorage();
  BSTR name = SysAllocString(path.u16string().c_str());
  CComPtr<IDispatch> storage;
  EXPECT_EQ(engine->OpenStorage(name, fsafSingleReader, &storage), S_OK);
  // An argument passed in stays the caller's under COM rules, so the name is freed here whatever
  // OpenStorage answered.
  SysFreeString(name);
  return CKeloStorage(storage.Get());
}

TEST_F(TextWriters, XmlIsWellFormedAndReadsBackToTheSameTree) {
  CKeloStorage record = XmlRecord();
  const fs::path path = folder_ / "record.xml";
  ASSERT_EQ(RunExport(record, path.string()), TextRunResult::kWritten);
  const std::string xml = ReadAll(path);
  const auto lint = RunCommand("xmllint --noout " + Quoted(path));
  EXPECT_EQ(lint.status, 0) << lint.output;

  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<KeloStorage Class=\"{9F9703FC-BE65-4876-BC96-"
                      "1B6E38B83508}\"",
                      0),
            0u)
      << xml;
  EXPECT_EQ(xml.substr(xml.size() - 14), "</KeloStorage>");
  EXPECT_NE(xml.find(" Name=\"a &lt;b&gt; &amp; c\" Value=\"line 1&#xa;line 2&#x9;tab &quot;q&quot;\""),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<KeloProperty Id=\"11\" Name=\"Temperature\" Value=\"121.5\" Default=\"121\""), std::string::npos)
      << xml;
  EXPECT_NE(xml.find(" Range=\"1.5&#xa;134.25\""), std::string::npos) << xml;
  // A value shown otherwise than its neutral text carries that text too;
  // one shown as its neutral text does not.
  EXPECT_NE(xml.find(" Type=\"0x000a0000\" Origin=\"45372.5\"/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<KeloProperty Id=\"12\" Value=\"7\"/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find(" Flags=\"0x00000010\" Display=\"0x00000003\""), std::string::npos) << xml;
  // Size counts bytes, and the content has two hexadecimal digits for each: 0x00 and 0xAB give
  // 00ab.
  EXPECT_NE(xml.find("<KeloStream Name=\"Data\" Size=\"2\">00ab</KeloStream>"), std::string::npos) << xml;

  // The file is parsed into a second storage and exported again; a name, value or stream lost in
  // reading would make the two texts differ.
  CKeloStorage copy = OpenXml(path);
  ASSERT_TRUE(copy.IsValid());
  const fs::path again = folder_ / "again.xml";
  ASSERT_EQ(RunExport(copy, again.string()), TextRunResult::kWritten);
  // The root's name is that of the file that holds it, the only difference.
  EXPECT_EQ(WithoutRootName(ReadAll(again)), WithoutRootName(xml));
}

}  // namespace
}  // namespace kelo::text_export
