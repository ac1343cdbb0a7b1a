// The Cantel EndoStore parser on the test host: the golden record of a
// history behind its transport head however it is cut, the result rule,
// which head names the record, and a history that breaks off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "parsers/cantel_endostore/cantel_endostore_family.h"
#include "parsers/cantel_endostore/parse_data_cantel_endostore.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "platform/atl/coledatetime.h"
#include "record_format/process_data.h"

namespace kelo::parsers::cantel {
namespace {

namespace format = kelo::record_format;
namespace testing = kelo::parsers::testing;

// Each test feeds bytes to a parser built by Make and checks how many records come out, their
// fields and their dumped text. The input is a transport head followed by the history fixture,
// joined as one byte stream. Variants are cut, replaced or inserted in memory, so the fixture on
// disk stays the one source of a good history. Only the golden test can write a file, and only
// when asked to through the environment.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/cantel_endostore/tests/";

CComPtr<IParser> Make() { return testing::MakeParser<shell::ParserObject<CantelEndoStoreFamily>>(); }

// Reads the fixture anew on each call, so a test may edit the string it gets without touching the
// input of another.
std::string History() { return testing::ReadFixture(kFolder + "fixtures/endostore_history.xml"); }

// What the file transport puts before a file's bytes, the path escaped.
std::string Head(const std::string& escaped_path) {
  // The head closes its own root, so the history appended after it begins a second document in the
  // same stream. The path goes in as given: a caller must already have written "&" as "&amp;" and
  // "<" as "&lt;".
  return "<?xml version=\"1.0\"?><KeloFile>" + escaped_path + "</KeloFile>";
}

const std::string kHead = Head("C:\\Cantel\\Historie\\2012_03_04.his");

// A substring search: one sought text may span several lines or begin in the middle of one. It
// passes through DumpedText first, so callers write plain text with real line feeds.
bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(testing::DumpedText(line)) != std::string::npos;
}

// The status is tested before formatting, and "(none)" stands for a missing start. It therefore
// also satisfies the tests that only demand that the start is not a certain date.
std::string StartOf(const stream::testing::CParserOnHost& device) {
  const COleDateTime start = format::Read(device.Section(format::Section::ProcessData), format::process_data::kStart);
  if (start.GetStatus() != COleDateTime::valid) return "(none)";
  return std::string(start.Format("%Y-%m-%d %H:%M:%S").GetString());
}

TEST(CantelEndoStore, TheHistoryGivesTheGoldenRecordHoweverItIsCut) {
  // Needs xmllint on the path of the machine running the tests. The single quotes keep a source
  // folder with spaces in one argument.
  EXPECT_EQ(std::system(("xmllint --noout '" + kFolder + "fixtures/endostore_history.xml'").c_str()), 0);
  const std::string bytes = kHead + History();
  auto replay = [&](testing::ReplayMode mode, std::size_t split) {
    return testing::Replay(Make, bytes, mode, split, 0, 0).records;
  };
  // The uncut replay is the reference for all the cut ones. The count is asserted because whole[0]
  // is read below.
  const std::vector<std::string> whole = replay(testing::ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), 1u);
  const std::string golden = kFolder + "golden/endostore_history.dump";
  // With the variable set, the golden file is rewritten before it is compared, so that comparison
  // proves nothing and the new file must be read by a person. The temporary stream closes at the
  // end of the statement, before ReadFixture opens the file.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], testing::ReadFixture(golden));
  EXPECT_EQ(replay(testing::ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  // Asserts rather than expects: the first bad cut ends the test instead of printing whole dumps
  // for every further one.
  for (std::size_t split : kelo::parsers::testing::CutPositions(bytes)) {
    ASSERT_EQ(replay(testing::ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
}

TEST(CantelEndoStore, TheRecordCarriesTheDateOfItsFileAndBothTablesAsText) {
  stream::testing::CParserOnHost device(Make(), {});
  device.Feed(kHead + History());
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(StartOf(device), "2012-03-04 00:00:00");
  EXPECT_EQ(device.Text(format::process_data::kResult), "OK");
  EXPECT_EQ(device.Stage(), 1u);
  // The literal is split after \xfc because a hexadecimal escape takes every hex digit that
  // follows, and the "d" would become part of it.
  const std::string dump = device.Dump();
  // The headers centred over the first row, an empty line between the parts.
  for (const char* line : {"         EndoStore Historie\n\nLagerung ", "         Schrank     ES-02 S\xfc" "d",
                           "Ergebnis    Passed", "\n\n                Ereignisse\n\nEreignisliste ",
                           "Ereignis Trocknung gestartet"}) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
  for (const char* absent : {"not a header", "not a caption", "no label for this one"}) {
    EXPECT_FALSE(Holds(dump, absent)) << absent;
  }
}

// Only a labelled value that says pass or fail decides; without one the
// record is not marked succeeded and says that the history holds no result.
TEST(CantelEndoStore, TheResultComesFromTheHistoryOrStaysUnset) {
  // A pass reads "OK" whatever word the history used, while a fail keeps the history's own words.
  // "nicht bestanden" contains "bestanden", so it guards against a pass being found inside a fail.
  // An undecided value must end like a missing one.
  struct Case {
    const char* result;  // the Result element's text; null: none
    const char* text;
    bool succeeded;
  } cases[] = {
      {"Passed", "OK", true},
      {" ok ", "OK", true},
      {"Failed", "Failed", false},
      {"nicht bestanden", "nicht bestanden", false},
      {"unknown", "Aucun r\xe9sultat dans l'historique", false},
      {nullptr, "Aucun r\xe9sultat dans l'historique", false},
  };
  for (const auto& c : cases) {
    std::string history = History();
    const std::string original = "<Result>Passed</Result>";
    // The fixture must hold this exact element: if find misses, replace throws. A null result
    // removes the element altogether instead of leaving it empty.
    history.replace(history.find(original), original.size(),
                    c.result != nullptr ? std::string("<Result>") + c.result + "</Result>" : "");
    stream::testing::CParserOnHost device(Make(), {});
    device.Feed(kHead + history);
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.Text(format::process_data::kResult), c.text);
    // Counted from 0 in the module's state names, 1 is the completed cycle and 2 the cancelled
    // one.
    EXPECT_EQ(device.Stage(), c.succeeded ? 1u : 2u) << c.text;
  }
}

TEST(CantelEndoStore, OnlyTheTransportsHeadNamesTheRecord) {
  // The inserted KeloFile sits before "<Events", inside the open root, and names 1999 so that a
  // wrong pick shows. The long path has 3 + 300 + 1 + 14 = 318 bytes, with the date at its very
  // end, where a cut would lose it.
  struct Case {
    const char* what;
    std::string bytes;
    const char* start;  // null: not a time a name gave
  } cases[] = {
      {"a KeloFile inside the history", kHead + [] {
         std::string history = History();
         history.insert(history.find("<Events"), "<KeloFile>1999_01_01.his</KeloFile>");
         return history;
       }(), "2012-03-04 00:00:00"},
      {"a name with & and <", Head("D:\\a&amp;b&lt;c\\2012_03_04.his") + History(), "2012-03-04 00:00:00"},
      {"a path beyond 259 bytes", Head("C:\\" + std::string(300, 'x') + "\\2012_03_04.his") + History(),
       "2012-03-04 00:00:00"},
      {"a name that is no date", Head("C:\\Cantel\\history.his") + History(), nullptr},
  };
  for (const auto& c : cases) {
    stream::testing::CParserOnHost device(Make(), {});
    device.Feed(c.bytes);
    ASSERT_EQ(device.Records(), 1u) << c.what;
    if (c.start != nullptr) {
      EXPECT_EQ(StartOf(device), c.start) << c.what;
    } else {
      // Only the day is compared, since the record may still have a start that no name gave.
      EXPECT_NE(StartOf(device).substr(0, 10), "2012-03-04") << c.what;
    }
  }
  // Covers both slashes, a dot in a folder name that must not count as the extension, an empty
  // extension, an empty last part and a date without its day. Only whether a date is found is
  // checked here, not which one.
  struct DateCase {
    const char* path;
    bool valid;
  } dates[] = {{"2012_03_04", true}, {"x/y/2012_03_04.txt", true}, {"C:\\a.b\\2012_03_04", true},
               {"2012_03_04.", true}, {"", false}, {"C:\\dir\\", false}, {"abc.his", false}, {"2012_03", false},
               {"x2012_03_04", false}};
  for (const auto& c : dates) EXPECT_EQ(DateOfFileName(c.path).has_value(), c.valid) << c.path;
}

// The head is consumed by its history: one without a head of its own never
// takes the time of the file before.
TEST(CantelEndoStore, AHistoryWithoutAHeadTakesNoTimeOfTheOneBefore) {
  // Both histories go to the same parser, as a new one would have no earlier date to carry over.
  stream::testing::CParserOnHost device(Make(), {});
  device.Feed(kHead + History());
  device.Feed(History());
  ASSERT_EQ(device.Records(), 2u);
  EXPECT_NE(StartOf(device), "2012-03-04 00:00:00");
}

TEST(CantelEndoStore, ABrokenHistoryGivesNoRecordAndTheNextIsRead) {
  const std::string history = History();
  ::testing::internal::CaptureStderr();
  stream::testing::CParserOnHost device(Make(), {});
  // The cut leaves the root open. Nothing shows the break until the next feed begins another
  // document.
  device.Feed(kHead + history.substr(0, history.find("<Events")));
  device.Feed(kHead + history);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("broke off before its end"), std::string::npos) << log;
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(StartOf(device), "2012-03-04 00:00:00");
  // This root does close, so the unchanged count comes from the record being empty and not from a
  // break.
  device.Feed(kHead + "<?xml version=\"1.0\"?><HIS><Empty/></HIS>");
  EXPECT_EQ(device.Records(), 1u) << "a history with no caption and no labelled value gives no record";
}

}  // namespace
}  // namespace kelo::parsers::cantel
