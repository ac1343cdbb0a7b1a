// The Zared documentation-interface parser on the test host: a live cycle
// of machine-data documents and a cycle the machine's protocol makes, each
// the same however the documents are cut, with the values they must give;
// local time at the cycle's own date; the A0 value over the samples; the
// layout of the protocol; a broken document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/zared_xml/zared_protocol.h"
#include "parsers/zared_xml/zared_xml_family.h"
#include "platform/atl/coledatetime.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/time_zone.h"
#include "record_format/calculated_values.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::zared_xml {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/zared_xml/tests/";

// Passed to Replay as the way to make a parser, and called directly where a test drives a single
// device.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<ZaredXmlFamily>>(); }

// The time zone of the test, put back afterwards.
class ZoneScope {
 public:
  // SetTimeZone returns the zone it replaces, so one call both sets the new zone and saves the old
  // one.
  explicit ZoneScope(const char* name) : previous_(kelo::sys::SetTimeZone(kelo::sys::LoadTimeZone(name))) {}
  // Runs also when a failed ASSERT leaves the test early, so the zone does not leak into the tests
  // that follow.
  ~ZoneScope() { kelo::sys::SetTimeZone(previous_); }

 private:
  std::shared_ptr<const kelo::sys::TimeZone> previous_;
};

// What the device module writes into every record: the seven sensors in
// tenths of a degree (with their ids) and the A0 entry over "Sensor01".
void PrepareRecord(const CKeloStorage& device) {
  // Has to come first: the loop below opens the sensors section and its sensors with GetStorage
  // and only adds properties to them.
  kelo::parsers::regex::testing::SensorsPreparer(kSensors)(device);
  CKeloStorage sensors = device.GetStorage(format::SectionClass(format::Section::Sensors));
  for (const auto& entry : kSensors) {
    CKeloStorage sensor = sensors.GetStorage(entry.name);
    sensor.CreateProperty(format::sensor::kId.id).SetValueString(entry.identifier, false, true);
    // Factor 1 and divisor 10 make a stored 825 mean 82.5 degrees.
    sensor.CreateProperty(format::sensor::kFactor.id).SetValueDouble(1, VT_R8, false, true);
    sensor.CreateProperty(format::sensor::kDivisor.id).SetValueDouble(10, VT_R8, false, true);
  }
  CKeloStorage values = device.CreateStorage(format::SectionName(format::Section::CalculatedValues));
  values.SetClass(format::SectionClass(format::Section::CalculatedValues));
  CKeloStorage entry = values.CreateStorage("CalculatedValue01");
  entry.SetClass(format::SectionClass(format::Section::CalculatedValue));
  // Text and value start out empty and zero; the A0 test reads the value back from this same entry
  // after feeding samples.
  entry.CreateProperty(format::zero_value::kValueText.id).SetValueString("", false, true);
  entry.CreateProperty(format::zero_value::kValue.id).SetValueDouble(0, VT_R8, false, true);
  // The spread the A0 test counts on; its expected sum would change with this number.
  entry.CreateProperty(format::zero_value::kTemperatureSpread.id).SetValueDouble(2, VT_R8, false, true);
  entry.CreateProperty(format::zero_value::kSourceSensor.id).SetValueString("Sensor01", false, true);
}

std::string Fixture(const char* name) { return ReadFixture(kFolder + "fixtures/" + name); }

// The text is first written the way the dump writes it, so line breaks and accented characters in
// the expected text match.
bool Holds(const std::string& dump, const std::string& text) {
  return dump.find(kelo::parsers::testing::DumpedText(text)) != std::string::npos;
}

void ExpectWellFormed(const char* name) {
  // xmllint reads one document; the fixture's documents are checked one by one.
  const std::string stream = Fixture(name);
  // Each document starts at its XML declaration, and the cut runs from one declaration to the
  // next.
  std::size_t start = stream.find("<?xml");
  // A folder of its own: the whole program and its tests run alone at the same time.
  const kelo::sys::testing::TempFolder folder("zared_xml_document");
  int index = 0;
  while (start != std::string::npos) {
    const std::size_t next = stream.find("<?xml", start + 1);
    const std::string path = (folder.path() / "zared_xml_document.xml").string();
    // For the last document the length is npos, which takes the rest of the stream. The unnamed
    // ofstream is destroyed at the end of this statement, so the file is written and closed before
    // xmllint opens it.
    std::ofstream(path, std::ios::binary) << stream.substr(start, next == std::string::npos ? next : next - start);
    // xmllint must be on the path: a shell that cannot find it returns a status other than 0, and
    // the check fails as it does for a malformed document.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << name << " document " << index;
    start = next;
    ++index;
  }
}

// Accessories and loads are stored under names made afresh for each record.
std::string WithoutMadeNames(std::string dump) {
  // Goes on from at + 1, which stays valid after a replacement because the change lies behind that
  // position.
  for (std::size_t at = dump.find("storage \""); at != std::string::npos; at = dump.find("storage \"", at + 1)) {
    // Nine characters are the length of the search text with its opening quote, so start is the
    // first character of the name.
    const std::size_t start = at + 9;
    const std::size_t end = dump.find('"', start);
    // Only names of exactly 26 characters that close on their own line are replaced, so a storage
    // with a fixed name of another length stays visible in the comparison. A new fixed name of 26
    // characters would be hidden as well.
    if (end - start == 26 && dump.find("\n", start) > end) dump.replace(start, end - start, "(made)");
  }
  return dump;
}

// The whole run's record against the golden dump, then byte by byte and
// split at each cut position: the same records each way.
std::string ExpectGoldenHoweverCut(const char* fixture, const char* golden) {
  ExpectWellFormed(fixture);
  const std::string stream = Fixture(fixture);
  // Every run gets the same prepared record and has its made names replaced, so two runs can be
  // compared as plain text.
  auto replay = [&](ReplayMode mode, std::size_t split) {
    std::vector<std::string> records = Replay(Make, stream, mode, split, 0, 0, PrepareRecord).records;
    for (std::string& record : records) record = WithoutMadeNames(record);
    return records;
  };
  const std::vector<std::string> whole = replay(ReplayMode::kWhole, 0);
  EXPECT_EQ(whole.size(), 1u);
  // The count check above does not stop the function, and whole[0] below needs at least one
  // record.
  if (whole.empty()) return {};
  const std::string path = kFolder + "golden/" + golden;
  // With this variable set, the golden file is overwritten just before it is compared, so the
  // comparison then passes whatever the parser gave. Look at the changed file and run again
  // without the variable.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], ReadFixture(path));
  // Compares the full list of records, so a cut that makes an extra record or loses one fails too.
  EXPECT_EQ(replay(ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  // Stops at the first cut that differs, since a single fault in the input handling would
  // otherwise be reported at many positions.
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream)) {
    const std::vector<std::string> cut = replay(ReplayMode::kSplitAt, split);
    if (cut != whole) {
      ADD_FAILURE() << "split at " << split;
      break;
    }
  }
  return whole[0];
}


TEST(ZaredXml, TheMachineCycleGivesTheGoldenRecordHoweverItIsCut) {
  // Set before anything is fed, as the local times of the golden record depend on it.
  ZoneScope berlin("Europe/Berlin");
  const std::string dump = ExpectGoldenHoweverCut("machine_cycle.xmls", "machine_cycle.dump");
  // A second run on a host whose record stays open to typed reads; the dump from the first run
  // serves the text checks at the end.
  CParserOnHost device(Make(), PrepareRecord);
  device.Feed(Fixture("machine_cycle.xmls"));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Vario TD");
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "4711");
  EXPECT_EQ(format::Read(device.Section(format::Section::Information), format::information::kCycleCounter), 42u);
  // 10:15 UTC on 2 March is 11:15 in Berlin (winter time).
  const COleDateTime start = format::Read(device.Section(format::Section::ProcessData), format::process_data::kStart);
  EXPECT_EQ(start, COleDateTime(2015, 3, 2, 11, 15, 0));
  EXPECT_EQ(device.Text(format::process_data::kResult), "Param\xe8tre du processus rempli");
  // Raw tenths: 82.5, 93.0 and 75.0 degrees.
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{825, 930, 750}));
  // -0.5 degrees: the raw value -5, stored as its two's complement.
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{-5, 912, format::sensor::kNoValue}));
  EXPECT_EQ(device.Samples("Sensor05").front(), -1) << "a genuine -1 is a reading";
  // The days are whole days of 24 hours with the rest dropped: 50 h give 2 d, 100 h give 4 d and
  // 500 h give 20 d.
  for (const char* line : {"Prochaine maintenance:", "50 h (2 d)", "100 h (4 d)", "500 h (20 d)", "-2 h", "12.5 l"}) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
}

TEST(ZaredXml, MachineTimesAreTakenFromUtcToLocalTimeAtTheirOwnDate) {
  // The hour is the expected local hour for 10:15 UTC. Berlin adds one hour in winter and two in
  // summer, so the dates tell an offset taken at the cycle's date from one taken on the day the
  // test runs.
  struct Case {
    const char* zone;
    const char* date;
    int day, month, hour;
  } cases[] = {
      {"Europe/Berlin", "2015-03-02", 2, 3, 11},
      {"Europe/Berlin", "2015-07-02", 2, 7, 12},
      {"Europe/Berlin", "2015-03-29", 29, 3, 12},  // the change to summer time falls at 01:00 UTC
      {"Europe/Berlin", "2015-10-25", 25, 10, 11},  // and back at 01:00 UTC
      {"UTC", "2015-07-02", 2, 7, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.date);
    ZoneScope zone(c.zone);
    // A new device for each case, so that no running cycle or date is carried over from the case
    // before.
    CParserOnHost device(Make(), PrepareRecord);
    device.Feed(std::string("<?xml version=\"1.0\"?><iDot><Data><Doc_MacState>1</Doc_MacState><Doc_CurDate>") + c.date +
                "</Doc_CurDate><Doc_CurTime>101500</Doc_CurTime></Data></iDot>");
    // The running state alone opens the record; no program or charge is needed.
    ASSERT_EQ(device.Records(), 1u);
    const COleDateTime start = format::Read(device.Section(format::Section::ProcessData), format::process_data::kStart);
    EXPECT_EQ(start, COleDateTime(2015, c.month, c.day, c.hour, 15, 0));
  }
}

TEST(ZaredXml, TheProtocolGivesTheGoldenRecordHoweverItIsCut) {
  ZoneScope berlin("Europe/Berlin");
  const std::string dump = ExpectGoldenHoweverCut("protocol.xmls", "protocol.dump");
  CParserOnHost device(Make(), PrepareRecord);
  device.Feed(Fixture("protocol.xmls"));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Vario TD");
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "4711");
  EXPECT_EQ(format::Read(device.Section(format::Section::Information), format::information::kCycleCounter), 42u);
  const COleDateTime start = format::Read(device.Section(format::Section::ProcessData), format::process_data::kStart);
  // The start is 10:15, the same time the protocol's lines print, although the zone is Berlin. The
  // machine-data cycle is shifted to 11:15 instead.
  EXPECT_EQ(start, COleDateTime(2015, 3, 2, 10, 15, 0));
  EXPECT_EQ(device.Text(format::process_data::kResult), "Param\xe8tre du processus rempli");
  // The rulers are 47 characters wide: nine for the time and its blank, or for the indent, and 38
  // for the text.
  const std::string dashes(47, '-');
  const std::string hashes(47, '#');
  const std::string doubles(47, '=');
  // The unknown error shows the wrapping: "Anomalie 2500 inconnue (valeur lue" has 34 characters,
  // and " 500)" would make 39, one more than the column holds. It also shows both numbers, the
  // error 2500 and the value 500 as read.
  for (const std::string& text : {
           std::string("            Num\xe9ro de machine: 4711\n"),
           std::string("                Date: 03/02/15"),
           std::string("         Num\xe9ro de charge: 4711-00042"),
           hashes + "\n10:15:00 D\xe9part prog. :\n         Vario TD",
           // The container's line break gives the rulers; without it, none.
           dashes + "\n10:16:00 Nettoyage\n" + dashes,
           std::string("10:16:30 Nettoyage"),
           std::string("10:17:00 Anomalie: 2197\n         D\xe9" "faut machine 2197 (8527_28 2.51)"),
           std::string("10:17:10 Anomalie: 2500\n         Anomalie 2500 inconnue (valeur lue\n         500)"),
           std::string("10:18:00 Conductivit\xe9 \xe0 la vidange\n         LF=12 mS/cm LIMIT=9999 \xb5S/cm"),
           std::string("10:20:00 Entr\xe9" "e d'eau: 1:02:05 / 12 L / 45,5 \xb0" "C"),
           std::string("10:21:00 Coupure de courant\n         10:30:00 - 10:31:30"),
           // 60 characters without a blank: 38 and 22.
           std::string("10:22:00 Utilisateur d\xe9" "chargement:\n         ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ab\n"
                       "         cdefghijklmnopqrstuvwx"),
           std::string("10:24:00 Valeur A0: 3000"),
           doubles + "\nParam\xe8tres du processus remplis\n" + doubles,
           doubles + "\n10:25:00 Fin\n" + doubles,
       }) {
    EXPECT_TRUE(Holds(dump, text)) << text;
  }
  // A placeholder that was not replaced would leave its '@' marks in the printed line.
  EXPECT_FALSE(Holds(dump, "@")) << "every placeholder is filled";
}

TEST(ZaredXml, TheProtocolLayoutCutsAtTheColumnWidths) {
  // A piece ends at a blank where one fits: 30 letters, a blank and 30 letters exceed 38, so the
  // cut falls at the blank, which is dropped. Without a blank the text is cut at the full width. A
  // line break also ends a piece, blanks around a piece are removed, and an empty text gives no
  // piece at all.
  struct Case {
    std::string text;
    std::size_t width;
    std::vector<std::string> pieces;
  } cases[] = {
      {std::string(60, 'x'), 38, {std::string(38, 'x'), std::string(22, 'x')}},
      {std::string(60, 'x'), 47, {std::string(47, 'x'), std::string(13, 'x')}},
      {"aaa bbb", 38, {"aaa bbb"}},
      {std::string(30, 'a') + " " + std::string(30, 'b'), 38, {std::string(30, 'a'), std::string(30, 'b')}},
      {"  first\n  second  ", 38, {"first", "second"}},
      {"", 38, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CutPieces(c.text, c.width), c.pieces);
  }
  CZaredProtocol protocol;
  // Six characters centred in 47 leave 41, half of which, rounded down, gives the 20 blanks
  // expected below.
  protocol.Add({"Centr\xe9", "", kLineHeader | kLineCentred});
  // With both frames set, only the dashed ruler is expected above the line. Below it the dashed
  // ruler closes, and a single double ruler separates it from the next line, not two.
  protocol.Add({"deux cadres", "10:00:00", kLineDashFrame | kLineDoubleFrame});
  // The frame belongs to the first piece: the closing ruler comes after the 38 letters, and the
  // rest, "suite", follows outside it.
  protocol.Add({std::string(38, 'y') + " suite", "10:00:01", kLineDoubleFrame});
  const std::string d(47, '-'), e(47, '=');
  // The times passed to Add are not in the expected text; the nine blanks of the indent stand in
  // their place.
  EXPECT_EQ(protocol.Render(), std::string(20, ' ') + "Centr\xe9\n" + d + "\n         deux cadres\n" + d + "\n" + e + "\n" +
                                   "         " + std::string(38, 'y') + "\n" + e + "\n         suite");
  EXPECT_TRUE(protocol.Render().empty()) << "rendered lines are gone";
}

TEST(ZaredXml, TheA0ValueSumsTheElapsedTimeOfTheSamples) {
  // Samples 1.5 s apart count 1.5 s each (the elapsed time with its
  // fraction), at 82.5 degrees with the device's spread of 2: 1.0 a second.
  auto document = [](const char* temperature) {
    return std::string("<?xml version=\"1.0\"?><iDot><Data><Doc_MacState>1</Doc_MacState><Doc_CurTempWC>") + temperature +
           "</Doc_CurTempWC></Data></iDot>";
  };
  CParserOnHost device(Make(), PrepareRecord);
  // The first sample is too cool to add anything. Each of the next three adds the 1.5 s since the
  // sample before it, which makes 4.5.
  for (const char* temperature : {"60.0", "82.5", "82.5", "82.5"}) {
    device.Feed(document(temperature));
    // The wait comes after the feed, so the last wait counts only once another sample arrives.
    device.Wait(1500);
  }
  ASSERT_EQ(device.Records(), 1u);
  const CKeloStorage entry = device.Section(format::Section::CalculatedValues).GetStorage("CalculatedValue01");
  EXPECT_NEAR(format::Read(entry, format::zero_value::kValue), 4.5, 1e-6);
  // Drying stops the value.
  device.Feed("<?xml version=\"1.0\"?><iDot><Data><Doc_MacState>1</Doc_MacState><Doc_BlockIdx>13</Doc_BlockIdx>"
              "<Doc_CurTempWC>82.5</Doc_CurTempWC></Data></iDot>");
  device.Wait(1500);
  device.Feed(document("82.5"));
  // The block stands before the temperature in the drying document, so its own sample already adds
  // nothing. At 1.0 a second, the two later samples would otherwise have raised the value to 7.5.
  EXPECT_NEAR(format::Read(entry, format::zero_value::kValue), 4.5, 1e-6);
}

std::string MachineData(const std::string& variables) {
  return "<?xml version=\"1.0\"?><iDot><Data>" + variables + "</Data></iDot>";
}

// A counters table with a single entry. The tests feed it after a running cycle because the table
// is what brings the cycle to its end.
const std::string kCounters =
    MachineData("<Doc_NextMaintenance Type=\"tInt32\">50</Doc_NextMaintenance>");

TEST(ZaredXml, TheMachineStateDecidesTheResultTheCountersTableGives) {
  // The running variables are mapped in the order they stand, so in the second case the program
  // block is seen before state 7 reports the fault.
  struct Case {
    const char* name;
    std::string running;
    const char* result;
    ULONG stage;  // at the end: 1 completed, 2 cancelled
  } cases[] = {
      {"a cycle without a program block ends fulfilled", "<Doc_MacState>1</Doc_MacState>",
       "Param\xe8tre du processus rempli", 1},
      {"a machine fault ends it not fulfilled",
       "<Doc_MacState>1</Doc_MacState><Doc_BlockIdx>3</Doc_BlockIdx><Doc_MacState>7</Doc_MacState>",
       "Param\xe8tre du processus non rempli", 2},
      {"a cycle with program blocks leaves the result to the machine, without which it is not completed",
       "<Doc_MacState>1</Doc_MacState><Doc_BlockIdx>3</Doc_BlockIdx>", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CParserOnHost device(Make(), PrepareRecord);
    // Two complete documents in one feed; the second declaration separates them.
    device.Feed(MachineData(c.running) + kCounters);
    ASSERT_EQ(device.Records(), 1u);
    // In the third case the result is empty and not a failure text: a program block was seen, but
    // the machine never reported a result, so only the stage shows that the cycle did not
    // complete.
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result);
    EXPECT_EQ(device.Stage(), c.stage);
    EXPECT_TRUE(Holds(device.Dump(), "Prochaine maintenance:  50 h (2 d)"));
  }
  // One state above those used here and one below zero; neither may open a cycle.
  for (const char* state : {"9", "-1"}) {
    SCOPED_TRACE(state);
    CParserOnHost device(Make(), PrepareRecord);
    device.Feed(MachineData(std::string("<Doc_MacState>") + state + "</Doc_MacState>"));
    EXPECT_EQ(device.Records(), 0u) << "no state the machine reports as running";
  }
}

TEST(ZaredXml, ADurationNoLongHoldsIsLeftOutOfTheCountersTable) {
  // Hours too many for a long as given, hours that overflow it as seconds,
  // and the smallest long as seconds, which has no positive counterpart.
  CParserOnHost device(Make(), PrepareRecord);
  device.Feed(Fixture("duration_out_of_range.xmls"));
  ASSERT_EQ(device.Records(), 1u);
  const std::string dump = device.Dump();
  // The caption itself must be missing, not just its value, or the remaining captions and values
  // would no longer stand side by side.
  EXPECT_FALSE(Holds(dump, "Temps de consigne TA grossier")) << "clamped, then wrapped";
  EXPECT_FALSE(Holds(dump, "Temps restant TA grossier")) << "wrapped as seconds";
  // The smallest 64-bit long, -9223372036854775808 seconds, divided by 3600 and cut towards zero
  // gives these hours; a further division by 24 gives the days, shown without the sign. The valid
  // entry after it must still be there.
  EXPECT_TRUE(Holds(dump, "Temps de service TA:    -2562047788015215 h (106751991167300 d)\r\n"
                          "Prochaine maintenance:  50 h (2 d)\r\n"));
  // A duration that is left out affects neither the rest of the table nor the result of the cycle.
  EXPECT_EQ(device.Text(format::process_data::kResult), "Param\xe8tre du processus rempli");
}

TEST(ZaredXml, AProtocolDuringALiveCycleAddsItsTextBeforeTheCountersTable) {
  CParserOnHost device(Make(), PrepareRecord);
  // Opens the live cycle first, so the protocol that follows finds one running and must not open
  // its own.
  device.Feed(MachineData("<Doc_MacState>1</Doc_MacState><Doc_Process_ChargeNumber>42</Doc_Process_ChargeNumber>"));
  // The document has no header, only two items, so the abort arrives before anything could tell
  // which kind of program was aborted.
  device.Feed("<?xml version=\"1.0\"?><iDot><Entry><EntryList>"
              "<item><Time>101700</Time><Dta><Abort>1</Abort></Dta></item>"
              "<item><Time>101800</Time><Dta><A0Value>3000</A0Value></Dta></item>"
              "</EntryList></Entry></iDot>");
  device.Feed(kCounters);
  ASSERT_EQ(device.Records(), 1u) << "the protocol opens no cycle of its own";
  const std::string dump = device.Dump();
  // The protocol's text, a separating line and then the counters share one text, in this order.
  // The separator appears because a protocol came before the table.
  EXPECT_TRUE(Holds(dump, "10:18:00 Valeur A0: 3000\n\n-------------------\n\nProchaine maintenance:"));
  EXPECT_FALSE(Holds(dump, "annul")) << "an abort before any header names no program kind";
  EXPECT_NE(dump.find("property 4096 vt 3 = 42"), std::string::npos) << "the charge number as device information";
}

TEST(ZaredXml, ABrokenDocumentIsDroppedAndTheNextOneIsRead) {
  ZoneScope berlin("Europe/Berlin");
  // Cuts the document inside the item that holds the conductance. The fixture must contain this
  // tag: without it, find gives npos, substr keeps the whole document and nothing is broken off.
  const std::string cut = Fixture("protocol.xmls").substr(0, Fixture("protocol.xmls").find("<Conductance>"));
  CParserOnHost device(Make(), PrepareRecord);
  // The complete document follows directly in the same feed, so its declaration arrives while
  // elements of the cut one are still open.
  device.Feed(cut + Fixture("protocol.xmls"));
  ASSERT_EQ(device.Records(), 2u) << "the cut protocol's cycle is closed, the next makes its own";
  EXPECT_TRUE(Holds(device.Dump(), "LF=12 mS/cm"));
  // The front record is the one of the cut document, while device.Dump() above shows the later
  // one.
  const std::string first = kelo::parsers::testing::DumpStorage(device.Host().Records().front());
  // An item that was complete before the cut stays in the closed record; the unfinished
  // conductance item is dropped.
  EXPECT_TRUE(Holds(first, "Anomalie: 2197"));
  EXPECT_FALSE(Holds(first, "LF=")) << "nothing of the next document in the cut one";
}

}  // namespace
}  // namespace kelo::parsers::zared_xml
