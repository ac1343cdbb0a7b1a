// The Holzner XML parser on the test host: the golden record of a protocol
// document however it is cut, the same record from its CP1252 twin, the
// values it must give in both variants, the result rule and a document that
// breaks off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/holzner_xml/holzner_sensors.h"
#include "parsers/holzner_xml/holzner_xml_family.h"
#include "parsers/holzner_xml/parse_data_holzner.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::holzner {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

// Points into the source tree, so a golden record rewritten by the first test lands beside the
// fixtures.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/holzner_xml/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<HolznerXmlFamily>>(); }

// The device module gives the record the sensors of both variants.
const std::vector<regex::RegexSensor>& RecordSensors() {
  // A five-sensor device therefore has "Sensor06" in its record as well, and a test can tell that
  // it stayed without samples.
  static const std::vector<regex::RegexSensor> sensors = [] {
    std::vector<regex::RegexSensor> list;
    for (const HolznerSensor& sensor : kSevenSensors) list.push_back({sensor.name, sensor.identifier});
    return list;
  }();
  return sensors;
}
// Initialised at namespace scope. The list is a static inside a function, so it is built on this
// call and stays valid for as long as the preparer needs it.
const kelo::parsers::testing::RecordPreparer AddSensors = regex::testing::SensorsPreparer(RecordSensors());

std::string Fixture(const char* name) { return ReadFixture(kFolder + "fixtures/" + name); }

// A load's entry has a unique name of its own each time: the dumps name it
// alike.
std::string WithLoadNamesAlike(std::string dump) {
  // Matches only storages whose class id begins with these digits, so the other storages keep
  // their names in the comparison.
  static const std::regex kLoadEntry("storage \"[^\"]*\" class \\{52055AF0-");
  // The match takes in the start of the class id, so the replacement has to write it back.
  return std::regex_replace(dump, kLoadEntry, "storage \"(load)\" class {52055AF0-");
}

// The line is brought into the dump's own notation before the search. A hit says that the text
// occurs somewhere, not where or how often.
bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

// A parser on the host whose device is of the given variant.
class Steriliser : public CParserOnHost {
 public:
  explicit Steriliser(LONG subtype = -1) : CParserOnHost(Make(), AddSensors) {
    // With the default of -1 the variant property is not created at all, whereas 0 is written as a
    // value. It is set before any document is fed, because the parser asks for the variant while
    // it reads samples.
    if (subtype >= 0) {
      Host().Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(subtype, false, true);
    }
  }
};

// A document of the given body inside "pdi".
std::string Document(const std::string& body) {
  // Without a body the document holds a start time and nothing else, which is the case of a
  // missing result.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pdi><cstart>04.03.2012 10:00:00</cstart>" + body + "</pdi>\n";
}

TEST(HolznerXml, TheDocumentGivesTheGoldenRecordHoweverItIsCut) {
  for (const char* name : {"holzner_cycle.xml", "holzner_cycle_cp1252.xml"}) {
    // Needs the xmllint tool on the host; a fixture that is not well-formed fails here instead of
    // as a puzzling difference in the records.
    EXPECT_EQ(std::system(("xmllint --noout '" + kFolder + "fixtures/" + name + "'").c_str()), 0) << name;
  }
  const std::string document = Fixture("holzner_cycle.xml");
  auto replay = [&](const std::string& bytes, ReplayMode mode, std::size_t split) {
    // Load names are made alike in every replay, so that records from separate runs can be
    // compared as text.
    std::vector<std::string> records = Replay(Make, bytes, mode, split, 0, 0, AddSensors).records;
    for (std::string& record : records) record = WithLoadNamesAlike(record);
    return records;
  };
  const std::vector<std::string> whole = replay(document, ReplayMode::kWhole, 0);
  // Stops the test here, since the first record is read below.
  ASSERT_EQ(whole.size(), 1u);
  const std::string golden = kFolder + "golden/holzner_cycle.dump";
  // With the variable set, the golden file is replaced before the comparison, which then passes by
  // itself; the change has to be judged from the file's difference. The temporary stream closes at
  // the end of the statement, so the next line reads the complete file.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], ReadFixture(golden));
  EXPECT_EQ(replay(document, ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositions(document)) {
    // An assertion rather than an expectation: the first bad cut ends the loop instead of
    // repeating the failure for the rest.
    ASSERT_EQ(replay(document, ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
  // Equal records show that neither the texts nor the stage codes depend on the document's
  // encoding.
  EXPECT_EQ(replay(Fixture("holzner_cycle_cp1252.xml"), ReplayMode::kWhole, 0), whole) << "the CP1252 document";
}

TEST(HolznerXml, TheFiveSensorRecordCarriesItsValuesStagesLoadAndTable) {
  // No variant is set, and the device is then read as the five-sensor one.
  Steriliser device;
  device.Feed(Fixture("holzner_cycle.xml"));
  ASSERT_EQ(device.Records(), 1u);
  // The literal is split because "C" is a hexadecimal digit and would otherwise join the escape
  // before it; the same goes for the "f" after \xfc below.
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "134 \xb0" "C Universal");
  EXPECT_EQ(device.Text(format::process_data::kResult), "Charge valid");
  const CKeloStorage information = device.Section(format::Section::Information);
  EXPECT_EQ(std::string(format::Read(information, format::information::kDeviceId).GetString()), "HS-4711");
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 345u);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{1013, 2100, 3040, 1010}));
  // 134,5 and 120.25 times 10; -1 is a reading like any other.
  const std::vector<LONG> third = device.Samples("Sensor03");
  // Guards the three index reads that follow.
  ASSERT_GE(third.size(), 3u);
  EXPECT_EQ(third[0], 1345);
  // 120.25 times 10 is 1202.5, and the fraction is dropped.
  EXPECT_EQ(third[1], 1202);
  EXPECT_EQ(third[2], -10);
  EXPECT_TRUE(device.Samples("Sensor06").empty()) << "the five-sensor variant has no sixth sensor";
  const std::string dump = device.Dump();
  for (const char* line : {"Sterilgut Nr: ABCDEFGHIJKLMNOP", "Bediener Maier", "ABCDEFGHIJKL", "Bel\xfc" "ften"}) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
}

TEST(HolznerXml, TheSevenSensorVariantScalesItsOwnSensors) {
  Steriliser device(kSevenSensorSubtype);
  device.Feed(Fixture("holzner_cycle.xml"));
  ASSERT_EQ(device.Records(), 1u);
  const std::vector<LONG> third = device.Samples("Sensor03");
  ASSERT_GE(third.size(), 1u);
  // The same reading of 134,5 gives 1345 in the five-sensor variant, so the two variants apply
  // different factors to this sensor.
  EXPECT_EQ(third[0], 134) << "the product is cut toward zero";
  EXPECT_EQ(device.Samples("Sensor01").size(), 4u);
}

TEST(HolznerXml, CycleNumbersAndStageNames) {
  struct CounterCase {
    const char* text;
    const char* counter;
  } counters[] = {{"12345_7", "345"}, {"12_7", "12"}, {"9", "9"}, {"123", "3"}, {"_5", ""}};
  // The cases cover the edges of the rule: two characters or fewer stay whole, three lose two, and
  // a text that starts with the separator gives an empty counter.
  for (const auto& c : counters) EXPECT_EQ(CycleCounterText(c.text), c.counter) << c.text;
  struct StageCase {
    std::string name;
    ULONG code;
  } stages[] = {
      {"1. Vorvakuum", 4},   {"Sterilisieren", 5}, {"Trocknen", 6}, {"Vorvakuum", 4}, {"Kaffeepause", 3},
      {kelo::text::Utf8ToAnsi("Dichtungsr\xc3\xbc" "ckzug BS"), 6}, {kelo::text::Utf8ToAnsi("1. Dampfsto\xc3\x9f"), 4},
  };
  // Besides whole entries, the names include a part of one ("Vorvakuum"), one that no list holds,
  // and two with umlaut or sharp s, converted to the ANSI page that StageCodeOf compares in.
  for (const auto& c : stages) EXPECT_EQ(StageCodeOf(c.name), c.code) << c.name;
}

// The result decides the record's success in both variants; a record whose
// document has no result is not marked succeeded.
TEST(HolznerXml, TheResultDecidesSuccessInBothVariants) {
  struct Case {
    const char* result;  // null: no "cresult"
    const char* text;
    bool succeeded;
  } cases[] = {
      {"0", "Charge valid", true},
      {"3", "Charge invalid (3)", false},
      {"-1", "Charge invalid (4294967295)", false},
      {"Programm erfolgreich beendet", "Programm erfolgreich beendet", true},
      {"ERFOLGREICH", "ERFOLGREICH", true},
      {"Abbruch", "Abbruch", false},
      {nullptr, "", false},
  };
  for (LONG subtype : {0L, kSevenSensorSubtype}) {
    for (const auto& c : cases) {
      Steriliser device(subtype);
      // A null result leaves the element out altogether, which differs from an empty "cresult".
      device.Feed(Document(c.result != nullptr ? std::string("<cresult>") + c.result + "</cresult>" : ""));
      ASSERT_EQ(device.Records(), 1u) << c.text;
      EXPECT_EQ(device.Text(format::process_data::kResult), c.text) << subtype;
      // Stage 1 is a completed cycle and 2 a cancelled one, in the order of the state names. A
      // document that closes properly but has no result thus ends as 2.
      EXPECT_EQ(device.Stage(), c.succeeded ? 1u : 2u) << c.text << " subtype " << subtype;
    }
  }
}

TEST(HolznerXml, AProtocolTableBecomesRuleHeadingRuleAndRows) {
  Steriliser device;
  device.Feed(Document("<protocoldata><columns>A;Bb;C</columns><line>x;1;22</line><line>yy;333;4</line>"
                       "</protocoldata><line>outside;1;2</line>"));
  ASSERT_EQ(device.Records(), 1u);
  const std::string dump = device.Dump();
  EXPECT_TRUE(Holds(dump, "\n\n---")) << dump.substr(0, 3000);
  // This line element comes after the table has closed, so it must leave no text.
  EXPECT_FALSE(Holds(dump, "outside"));
  const std::size_t heading = dump.find(kelo::parsers::testing::DumpedText("Bb"));
  const std::size_t first = dump.find(kelo::parsers::testing::DumpedText("x"));
  const std::size_t second = dump.find(kelo::parsers::testing::DumpedText("yy"));
  EXPECT_LT(heading, first);
  EXPECT_LT(first, second);
  // A text that is not found gives npos, the largest value, which would satisfy the comparison
  // just above. With this check, the two comparisons also prove that the heading and the first row
  // are present.
  EXPECT_NE(second, std::string::npos);
}

// The file transport's plain head before each file (a name with "&" and "<"
// in it) and its end-of-file mark after it leave the records as they are.
TEST(HolznerXml, TheTransportsHeadAndEndMarkChangeNothing) {
  const std::string document = Fixture("holzner_cycle.xml");
  Steriliser plain;
  plain.Feed(document);
  ASSERT_EQ(plain.Records(), 1u);
  // One parser takes both framed files in turn, so the second head arrives right behind the first
  // file's end mark.
  Steriliser framed;
  for (const char* name : {"Ch_1.xml", "Ch_2 a&b<c.xml"}) {
    framed.Feed(std::string("KeloFile:/data/in/") + name + "\n" + document + "\x1a");
  }
  ASSERT_EQ(framed.Records(), 2u);
  for (const CKeloStorage& record : framed.Host().Records()) {
    // Both sides go through the same renaming, since the load entries are named anew in every
    // record.
    EXPECT_EQ(WithLoadNamesAlike(kelo::parsers::testing::DumpStorage(record)), WithLoadNamesAlike(plain.Dump()));
  }
}

// A document cut off before "pdi" closes: the next one is read, and the cut
// one's cycle is cancelled, never filed as completed; the log says so.
TEST(HolznerXml, ADocumentThatBreaksOffEndsAsCancelledAndTheNextIsRead) {
  const std::string document = Fixture("holzner_cycle.xml");
  ::testing::internal::CaptureStderr();
  Steriliser device;
  // The cut falls inside the open "pdi", before the table, so no end tag closes this cycle.
  device.Feed(document.substr(0, document.find("<protocoldata>")));
  device.Feed(document);
  // Ends the capture before the first assertion, which could otherwise leave the test with stderr
  // still redirected.
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(device.Records(), 2u);
  // Part of the message that CancelOpenCycle reports; the two must be changed together.
  EXPECT_NE(log.find("broke off before its cycle closed"), std::string::npos) << log;
  EXPECT_EQ(device.Stage(), 1u) << "the second document's cycle is complete";
  const std::string first = kelo::parsers::testing::DumpStorage(device.Host().Records().front());
  // The cut has to fall before the document's result for this to hold, so the fixture must keep
  // "cresult" behind the table.
  EXPECT_FALSE(Holds(first, "Charge valid"));
}

}  // namespace
}  // namespace kelo::parsers::holzner
