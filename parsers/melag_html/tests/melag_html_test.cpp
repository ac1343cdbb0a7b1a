// The Melag HTML parser on the test host: the golden records of both page
// layouts however the transfer is cut, the values they must give, the same
// record from a CP1252 page, which files are read by their head, the
// outcome of a page, and pages that are cut off or carry a head of their
// own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/melag_html/melag_html_family.h"
#include "parsers/melag_html/parse_data_melag.h"
#include "parsers/melag_html/protocol_tables.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "platform/text/code_page.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::melag_html {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

// Ends in a slash because the file and folder names below are appended to it directly.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/melag_html/tests/";

// Replay is handed this function itself, while the other tests call it once for each device they
// feed.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<MelagHtmlFamily>>(); }

// The device module gives the record the two sensors.
const kelo::parsers::testing::RecordPreparer AddSensors = kelo::parsers::regex::testing::SensorsPreparer(kSensors);

std::string Fixture(const char* name) { return ReadFixture(kFolder + "fixtures/" + name); }

// What the file transport sends before a file's bytes, the path escaped.
std::string Head(const std::string& escaped_path) {
  // Nothing is escaped here, so a caller whose path holds "&" or "<" has to pass "&amp;" or "&lt;"
  // itself.
  return "<?xml version=\"1.0\"?><KeloFile>" + escaped_path + "</KeloFile>";
}

// The line is first put into the form the dump gives to text, so callers can write raw line breaks
// and single-byte characters in what they look for.
bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

// Dumps keep the host's order, so two records can be compared as plain strings.
std::vector<std::string> Records(CParserOnHost& device) {
  std::vector<std::string> dumps;
  for (const CKeloStorage& record : device.Host().Records()) dumps.push_back(kelo::parsers::testing::DumpStorage(record));
  return dumps;
}

struct GoldenPage {
  const char* fixture;
  const char* path;
  const char* golden;
};

// The order matters: tests below take the wide header as index 0 and the narrow one as index 1.
constexpr GoldenPage kGoldenPages[] = {
    {"wide_header.htm", "C:\\Melag\\Protokolle\\12345.htm", "wide_header.dump"},
    {"narrow_header.htm", "C:\\Melag\\Protokolle\\00678.htm", "narrow_header.dump"},
};

class MelagHtmlGolden : public ::testing::TestWithParam<GoldenPage> {};
// GoogleTest finds this by argument-dependent lookup and names a failing case by its fixture
// instead of printing the struct's bytes.
void PrintTo(const GoldenPage& page, std::ostream* out) { *out << page.fixture; }

// The transfer cut in two at each cut position; a layout each.
TEST_P(MelagHtmlGolden, ThePageGivesItsGoldenRecordHoweverTheTransferIsCut) {
  const GoldenPage& page = GetParam();
  const std::string file = kFolder + "fixtures/" + page.fixture;
  // The fixture also has to satisfy xmllint, which must be on the PATH: a missing tool gives a
  // nonzero status and fails the test just as bad markup does.
  EXPECT_EQ(std::system(("xmllint --html --noout '" + file + "'").c_str()), 0) << page.fixture;
  const std::string stream = Head(page.path) + Fixture(page.fixture);
  // The split position counts only for kSplitAt; the other modes pass 0.
  auto replay = [&](ReplayMode mode, std::size_t split) {
    return Replay(Make, stream, mode, split, 0, 0, AddSensors).records;
  };
  const std::vector<std::string> whole = replay(ReplayMode::kWhole, 0);
  // This has to stop the test, because whole[0] is used from here on.
  ASSERT_EQ(whole.size(), 1u);
  const std::string golden = kFolder + "golden/" + page.golden;
  // If the variable is set, even to an empty value, the golden file is rewritten first and the
  // next comparison is with the text just written. The temporary stream closes at the end of the
  // statement, so the file is complete when it is read back. Binary mode keeps its line ends as
  // they are.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], ReadFixture(golden));
  EXPECT_EQ(replay(ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  // Stops at the first cut that changes the records, so one fault does not repeat itself for every
  // later position.
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream)) {
    ASSERT_EQ(replay(ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
}

// The test names are the first four characters of the golden file, "wide" and "narr". GoogleTest
// wants unique names of letters and digits, so another layout needs a golden name that differs
// within those four.
INSTANTIATE_TEST_SUITE_P(Layouts, MelagHtmlGolden, ::testing::ValuesIn(kGoldenPages),
                         [](const auto& info) { return std::string(info.param.golden).substr(0, 4); });

// The record of one page, fed after its head.
struct Page {
  // The whole transfer goes in with one call, so the record, if there is one, can be read as soon
  // as the object exists.
  explicit Page(const std::string& transfer) : device(Make(), AddSensors) { device.Feed(transfer); }

  // The time line is a bare array of ULONG, so its length is the stream's size divided by four: 16
  // bytes are four times. An empty stream is not read at all.
  std::vector<ULONG> SampleTimes() const {
    const CKeloStorage timeline = device.Section(format::Section::Device).GetStorage("0209.TimeLine");
    CKeloStream stream = timeline.GetStream("0209.TimeLine");
    std::vector<ULONG> times(stream.GetSize() / sizeof(ULONG));
    if (!times.empty()) stream.Read(times.data(), static_cast<ULONG>(times.size() * sizeof(ULONG)), 0);
    return times;
  }
  // The names the record learnt for its stages, after the fixed ones.
  std::string StageNames() const {
    // Opened with sofNoCreate so that looking at the record cannot add the property. The stage
    // names are part of the property's format string, which is why the test searches for them as
    // substrings.
    const CKeloProperty stage = device.Section(format::Section::ProcessData).GetProperty(7, sofNoCreate);
    return std::string(stage.GetFormat().GetString());
  }

  CParserOnHost device;
};

TEST(MelagHtml, BothLayoutsCarryTheirValuesSamplesAndStages) {
  struct Expected {
    GoldenPage page;
    const char* device;
    const char* counter;
    // The degree sign is expected as the single byte 0xB0. The literal is split after it because
    // "C" is a hex digit and would otherwise be taken into the escape.
    const char* program;
    const char* result;
    ULONG end_stage;
    std::vector<LONG> pressure;
    // In tenths of a degree: the cell "45,5" becomes 455.
    std::vector<LONG> temperature;
    std::vector<ULONG> times;
    std::vector<const char*> stages;
  };
  // Each phase gives two samples with the same values, one at its start and one at its end. In the
  // wide page the first phase runs from 00:00 to 02:30, which is 150 seconds or 15000 hundredths,
  // so 80 and 455 stand at 0 and at 15000. The second begins at that same 15000 and ends at 22500,
  // 75 seconds later, which is why one time appears twice.
  const Expected cases[] = {
      {kGoldenPages[0], "Vacuklav 31-B+ 201512345", "345", "Universal-Programm 134 \xb0" "C",
       "Programm erfolgreich beendet", 1, {80, 80, 2160, 2160}, {455, 455, 1345, 1345}, {0, 15000, 15000, 22500},
       {"Vorvakuum 1", "Sterilisation"}},
      {kGoldenPages[1], "Vacuklav 41-B 201600678", "678", "Schnell-Programm B", "Erreur: 17", 2,
       {1200, 1200, 1800, 1800}, {1050, 1050, 1215, 1215}, {0, 9000, 9000, 27000}, {"Aufheizen A", "Aufheizen B"}},
  };
  for (const Expected& expected : cases) {
    Page page(Head(expected.page.path) + Fixture(expected.page.fixture));
    // Without a record the reads below would have nothing to look at, so the test ends here.
    ASSERT_EQ(page.device.Records(), 1u) << expected.page.fixture;
    EXPECT_EQ(page.device.Text(format::information::kDeviceId, format::Section::Information), expected.device);
    EXPECT_EQ(std::to_string(ULONG(format::Read(page.device.Section(format::Section::Information),
                                                format::information::kCycleCounter))),
              expected.counter);
    EXPECT_EQ(page.device.Text(format::process_data::kProgramName), expected.program);
    EXPECT_EQ(page.device.Text(format::process_data::kResult), expected.result);
    EXPECT_EQ(page.device.Stage(), expected.end_stage) << "1 completed, 2 failed";
    EXPECT_EQ(page.device.Samples("Sensor01"), expected.pressure);
    EXPECT_EQ(page.device.Samples("Sensor02"), expected.temperature);
    EXPECT_EQ(page.SampleTimes(), expected.times) << "hundredths of a second";
    // Only the presence of a name is checked, not its place among the fixed ones.
    for (const char* stage : expected.stages) EXPECT_NE(page.StageNames().find(stage), std::string::npos) << stage;
  }
  const std::string dump = Page(Head(kGoldenPages[0].path) + Fixture("wide_header.htm")).device.Dump();
  // Model variant 1 leaves the header's fifth cell out as well.
  const std::string variant = Replay(Make, Head(kGoldenPages[0].path) + Fixture("wide_header.htm"), ReplayMode::kWhole,
                                     0, 0, 0, AddSensors, kelo::parsers::regex::testing::WithSubtype(1))
                                  .records.at(0);
  // The "A" after the device's number is the fifth cell. With variant 1 the line ends at the
  // number and row 30 follows at once, so the pair of checks shows that the cell is dropped and
  // not moved elsewhere.
  EXPECT_TRUE(Holds(dump, "201512345     | A"));
  EXPECT_TRUE(Holds(variant, "160 | Vacuklav 31-B+ 201512345\n30  | Universal")) << "no fifth cell";
  EXPECT_FALSE(Holds(variant, "| A"));
  // These fragments cover cells that run over several lines, with the columns still aligned, an
  // umlaut as one byte, and a decimal comma that stays as the page wrote it.
  for (const char* line : {
           "50  | Bediener:                    |  \r\n    | M\xfcller &amp; Co              |",
           "Vorvakuum     | 00:00         | 02:30        | 02:30         |           80 |            45,5",
           "Freigabe | Druck OK,     | Freigegeben:\r\n         | Temperatur OK | ja",
           "Wartung       | frei\r\nin 20 Zyklen  |",
       }) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
}

// The captions' unit is matched in the installation's page, whatever the
// page's own encoding: a CP1252 page gives the record of its UTF-8 twin.
TEST(MelagHtml, ACp1252PageGivesTheRecordOfItsUtf8Twin) {
  const std::string utf8 = Fixture("wide_header.htm");
  // Goes through UTF-16, so a character of two bytes in the fixture, such as the degree sign,
  // becomes one byte here.
  std::string cp1252 = kelo::text::FromUtf16(kelo::text::Utf8ToUtf16(utf8),
                                             kelo::text::kCodePageWindows1252);
  const std::string charset = "charset=\"utf-8\"";
  // The replacement below needs this: std::string::replace throws when it is given npos as its
  // position.
  ASSERT_NE(cp1252.find(charset), std::string::npos);
  cp1252.replace(cp1252.find(charset), charset.size(), "charset=\"windows-1252\"");
  ASSERT_NE(cp1252, utf8);
  const std::string head = Head(kGoldenPages[0].path);
  Page twin(head + cp1252);
  ASSERT_EQ(twin.device.Records(), 1u);
  // The same golden file as for the UTF-8 page, so the page's encoding may leave no trace in the
  // record.
  EXPECT_EQ(twin.device.Dump(), ReadFixture(kFolder + "golden/wide_header.dump"));
  EXPECT_EQ(twin.device.Samples("Sensor02"), (std::vector<LONG>{455, 455, 1345, 1345})) << "[\xb0" "C] found";
}

// Only a file whose name begins with a digit is read; the path comes
// escaped and is kept whole, however long.
TEST(MelagHtml, TheHeadDecidesWhichFileIsRead) {
  // The folder alone is 304 characters, beyond the 260 of the Windows MAX_PATH. A path cut at that
  // length would lose the file name, and the digit that decides would never be seen.
  const std::string deep = "C:\\" + std::string(300, 'd') + "\\";
  // Only the part after the last slash or backslash counts. "C:\12345\a<b&9.htm" is refused
  // although its folder begins with a digit, because the name begins with "a". An empty path has
  // no first character and is refused too.
  const struct {
    std::string escaped_path;
    bool read;
  } cases[] = {
      {"C:\\Melag\\12345.htm", true},
      {"C:\\Melag\\protocol.htm", false},
      {"/srv/melag/7.HTM", true},
      {"C:\\a&amp;b&lt;c\\98765.htm", true},
      {"C:\\12345\\a&lt;b&amp;9.htm", false},
      {deep + "12345.htm", true},
      {deep + "x12345.htm", false},
      {"", false},
  };
  for (const auto& c : cases) {
    Page page(Head(c.escaped_path) + Fixture("wide_header.htm"));
    EXPECT_EQ(page.device.Records(), c.read ? 1u : 0u) << c.escaped_path;
  }
  Page none(Fixture("wide_header.htm"));
  EXPECT_EQ(none.device.Records(), 0u) << "a page without a head";
  // These paths are already unescaped. The folder goes first and then only the last extension:
  // "a.b.htm" gives "a.b", and the dot in the folder of "/x.y/z" does not shorten "z".
  const struct {
    const char* path;
    const char* name;
  } names[] = {{"C:\\a&b<c\\98765.htm", "98765"}, {"/x.y/z", "z"}, {"12345", "12345"}, {"a.b.htm", "a.b"}};
  for (const auto& n : names) EXPECT_EQ(CParseDataMelag::NamePart(n.path), n.name) << n.path;
  EXPECT_EQ(CParseDataMelag::NamePart(deep + "12345.htm"), "12345");
}

std::string PageWithHeader(const std::string& rows) {
  return "<html><body><table>" + rows + "</table></body></html>";
}

// A header row has three cells, and the tests put the text under test into the third. The cells go
// in as they are, so markup in them would become part of the page.
std::string Row(const char* code, const char* alternative, const char* value) {
  return std::string("<tr><td>") + code + "</td><td>" + alternative + "</td><td>" + value + "</td></tr>";
}

TEST(MelagHtml, TheOutcomeFollowsStatusResultAndError) {
  // The status in row 10 must contain "_ok_" in lower case: "a_OK_b" gives "NOK" and stage 2 even
  // with a text in row 70. A good status takes its result from row 70, trimmed, or "OK" without
  // one. Row 72 overrides a good status, so "a_ok_" with "Abbruch" fails. A leading number other
  // than zero is reported alone, "17-Druck" as "Erreur: 17", while "0-Druck" and "Druck-17" stay
  // whole.
  const struct {
    std::string rows;
    const char* result;
    ULONG end_stage;
  } cases[] = {
      {Row("10", "", "a_ok_b") + Row("70", "", " Fertig "), "Fertig", 1},
      {Row("10", "", "a_ok_b"), "OK", 1},
      {Row("10", "", "a_OK_b") + Row("70", "", "Fertig"), "NOK", 2},
      {Row("10", "", "a_ok_") + Row("72", "", "Abbruch"), "Abbruch", 2},
      {Row("72", "", "17-Druck"), "Erreur: 17", 2},
      {Row("72", "", "Druck-17"), "Druck-17", 2},
      {Row("72", "", "0-Druck"), "0-Druck", 2},
      // A page that says nothing of its status is never taken for a success.
      {Row("70", "", "Fertig"), "Inconnu", 2},
      {"", "Inconnu", 2},
  };
  for (const auto& c : cases) {
    Page page(Head("C:\\1.htm") + PageWithHeader(c.rows));
    // Even an empty table has to give a record; a poor outcome is stored and does not suppress the
    // page.
    ASSERT_EQ(page.device.Records(), 1u) << c.rows;
    EXPECT_EQ(page.device.Text(format::process_data::kResult), c.result) << c.rows;
    EXPECT_EQ(page.device.Stage(), c.end_stage) << c.rows;
  }
}

// A KeloFile element of the page's own is not the transport's head: it
// neither stops a page being read nor starts one that is not.
TEST(MelagHtml, AKeloFileElementInsideAFileChangesNothing) {
  std::string page = Fixture("wide_header.htm");
  const std::string marker = "<table>";
  std::string carrying = page;
  // Placed before the first table, so the element arrives while the page is being read. It names a
  // file that would be refused, yet the page must go on to its full record.
  carrying.insert(carrying.find(marker), "<KeloFile>C:\\Melag\\protocol.htm</KeloFile>");
  Page read(Head(kGoldenPages[0].path) + carrying);
  ASSERT_EQ(read.device.Records(), 1u);
  EXPECT_EQ(read.device.Dump(), ReadFixture(kFolder + "golden/wide_header.dump"));

  std::string enabling = page;
  // The reverse case: the inner element names a file that would be accepted, inside a page that is
  // being skipped.
  enabling.insert(enabling.find(marker), "<KeloFile>C:\\Melag\\12345.htm</KeloFile>");
  Page skipped(Head("C:\\Melag\\protocol.htm") + enabling);
  EXPECT_EQ(skipped.device.Records(), 0u) << "the page's own head enables nothing";
  // No end of file is signalled between the two transfers, so the end of the skipped page alone
  // has to make the parser look for a head again.
  skipped.device.Feed(Head("C:\\Melag\\54321.htm") + page);
  ASSERT_EQ(skipped.device.Records(), 1u) << "the next file's head after the page's end";
  // The path here is not the one the golden record was made with, so the record must not depend on
  // the path.
  EXPECT_EQ(skipped.device.Dump(), ReadFixture(kFolder + "golden/wide_header.dump"));
}

// Each file becomes its record; a page the file's end cuts off gives a log
// line and no record, and the next file is read as ever.
TEST(MelagHtml, FilesInARowAndCutOffPages) {
  const std::string page = Fixture("wide_header.htm");
  CParserOnHost together(Make(), AddSensors);
  // The second head follows the first page directly, with no end of file between them.
  together.Feed(Head("C:\\Melag\\1.htm") + page + Head("C:\\Melag\\2.htm") + page);
  EXPECT_EQ(together.Records(), 2u) << "two files in one transfer";

  ::testing::internal::CaptureStderr();
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Head("C:\\Melag\\1.htm") + page);
  // Marks the end of a file, which is what turns an unfinished page into a log line.
  device.Host().RequestEnd();
  // Cuts just before the first table that follows the word "Phase", so the file ends in the middle
  // of its page. The path is escaped here, and the log is expected to show it unescaped.
  device.Feed(Head("C:\\Melag\\a&amp;b&lt;c\\2.htm") + page.substr(0, page.find("<table>", page.find("Phase"))));
  device.Host().RequestEnd();
  // Broken markup, bytes that are not valid UTF-8 and a table left open: this counts as a page cut
  // off, like the one before.
  device.Feed(Head("C:\\Melag\\3.htm") + "<html><body><table><tr><td>10<<<>></td></tr>\xff\xfe<table>");
  device.Host().RequestEnd();
  // Everything is closed here, but there is no html element, so the file is reported as holding no
  // page instead of one cut off.
  device.Feed(Head("C:\\Melag\\5.htm") + "<body><table><tr><td>10</td></tr></table></body>");
  device.Host().RequestEnd();
  device.Feed(Head("C:\\Melag\\4.htm") + page);
  device.Host().RequestEnd();
  // Ends the capture, so it must come after the last file and before the log is searched.
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(device.Records(), 2u);
  const std::vector<std::string> records = Records(device);
  // The first and the last file have the same page, so equal dumps show that the three bad files
  // between them left nothing behind.
  EXPECT_EQ(records[0], records[1]);
  EXPECT_EQ(records[1], ReadFixture(kFolder + "golden/wide_header.dump"));
  EXPECT_NE(log.find("the page of \"C:\\Melag\\a&b<c\\2.htm\" was cut off (the file ended)"), std::string::npos) << log;
  EXPECT_NE(log.find("the page of \"C:\\Melag\\3.htm\" was cut off"), std::string::npos) << log;
  EXPECT_NE(log.find("the file \"C:\\Melag\\5.htm\" held no page"), std::string::npos) << log;
  EXPECT_EQ(device.Host().Records().size(), 2u) << "no record was begun for a cut-off page";
}

TEST(MelagHtml, PhaseTimesAndCycleCounters) {
  // Minutes and seconds become seconds: "02:30" is 2 * 60 + 30 = 150. Blanks around the time and a
  // letter after it are ignored, but digits must stand before the colon, and a number too large to
  // hold gives no time instead of a wrapped one.
  const struct {
    const char* text;
    long seconds;  // -1: none
  } times[] = {{"02:30", 150}, {"01:15", 75}, {" 10:45 ", 645}, {"0:05s", 5}, {"02", -1},
               {":30", -1},    {"ab:30", -1}, {"", -1},        {"99999999999:00", -1}};
  for (const auto& t : times) {
    const std::optional<long> seconds = ReadPhaseTime(t.text);
    EXPECT_EQ(seconds.value_or(-1), t.seconds) << t.text;
  }
  // The counter is the second field between slashes, without its blanks: "12/345/6" gives "345".
  // The closing slash may be absent, as in "7/678", but a text with no slash has no counter.
  const struct {
    const char* text;
    const char* counter;  // null: none
  } counters[] = {{"12/345/6", "345"}, {"7/678", "678"}, {"345", nullptr}, {"1/ 2 /3", "2"}};
  for (const auto& c : counters) {
    const std::optional<std::string> counter = CycleCounterOf(c.text);
    EXPECT_EQ(counter.has_value(), c.counter != nullptr) << c.text;
    // Both must be present before they are compared, since a std::string may not be compared with
    // a null pointer.
    if (counter && c.counter != nullptr) {
      EXPECT_EQ(*counter, c.counter) << c.text;
    }
  }
}

// HTML never closes "br": a page whose cells break into many lines is read
// to its end, each cell keeping its lines.
TEST(MelagHtml, APageOfManyLineBreaksKeepsItsRecord) {
  std::string rows;
  // 300 rows with two breaks each make 600 elements that are never closed; if each counted as
  // open, the nesting would deepen with every row.
  for (int i = 0; i < 300; ++i) rows += "<tr><td>" + std::to_string(i) + "</td><td>a<br>b<br>c</td></tr>";
  const std::string transfer = Head("C:\\1.htm") + "<html><body><table>" + Row("10", "", "_ok_") +
                               "</table><table></table><table></table><table>" + rows + "</table></body></html>";
  Page many(transfer);
  ASSERT_EQ(many.device.Records(), 1u);
  EXPECT_EQ(many.device.Text(format::process_data::kResult), "OK");
  // Row 299 is the last one, so finding it shows that the page was read to its end. Each "br"
  // becomes a line break, and the lines after it are indented by the width of the number column.
  EXPECT_TRUE(Holds(many.device.Dump(), "299 | a\r\n    | b\r\n    | c"));
}

}  // namespace
}  // namespace kelo::parsers::melag_html
