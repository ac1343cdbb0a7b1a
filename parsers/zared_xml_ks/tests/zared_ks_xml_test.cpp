// The Zared KS XML parser on the test host: the golden cycle of an
// information document, two curve pages and a protocol however the stream is
// cut, the values it must give, and the records a new cycle number or a
// broken document leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/zared_xml_ks/process_protocol_report.h"
#include "parsers/zared_xml_ks/xml_values_map.h"
#include "parsers/zared_xml_ks/zared_xml_ks_family.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::zared_ks {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/zared_xml_ks/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<ZaredKsXmlFamily>>(); }

// The device module gives the record the seven sensors of the curve.
void AddSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const auto& channel : kSensors) {
    CKeloStorage sensor = sensors.CreateStorage(channel.name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

std::string Fixture(const char* name) { return ReadFixture(kFolder + "fixtures/" + name); }

// The documents in the order the device's interface serves them.
std::string Cycle() {
  return Fixture("ks_info.xml") + Fixture("ks_curve_0.xml") + Fixture("ks_curve_100.xml") + Fixture("ks_protocol.xml");
}

bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

TEST(ZaredKsXml, TheCycleGivesTheGoldenRecordHoweverTheDocumentsAreCut) {
  for (const char* name : {"ks_info.xml", "ks_curve_0.xml", "ks_curve_100.xml", "ks_protocol.xml"}) {
    EXPECT_EQ(std::system(("xmllint --noout '" + kFolder + "fixtures/" + name + "'").c_str()), 0) << name;
  }
  const std::string stream = Cycle();
  auto replay = [&](ReplayMode mode, std::size_t split) { return Replay(Make, stream, mode, split, 0, 0, AddSensors).records; };
  const std::vector<std::string> whole = replay(ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), 1u);
  const std::string golden = kFolder + "golden/ks_cycle.dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], ReadFixture(golden));
  EXPECT_EQ(replay(ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  // Around each document's start as well as the schedule's own cuts (the
  // XML input's own test cuts documents at every byte; the parse data sees
  // only its events).
  const std::vector<std::size_t> documents = kelo::parsers::testing::BlockStarts(stream, "<?xml");
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream, documents)) {
    ASSERT_EQ(replay(ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
}

TEST(ZaredKsXml, TheCycleCarriesItsValuesSamplesAndLines) {
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Cycle());
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Vario TD");
  EXPECT_EQ(device.Text(format::process_data::kResult), "Programme termin\xe9");
  const std::vector<LONG> first = device.Samples("Sensor01");
  ASSERT_EQ(first.size(), 200u);
  EXPECT_EQ(first.front(), 200);
  EXPECT_EQ(first.back(), 399);
  const std::vector<LONG> fourth = device.Samples("Sensor04");
  ASSERT_EQ(fourth.size(), 200u);
  EXPECT_EQ(fourth[150], 0) << "12000 is the channel's mark of no value";
  EXPECT_EQ(fourth[149], 40);
  EXPECT_EQ(device.Samples("Sensor07")[7], 0);
  const std::string dump = device.Dump();
  for (const char* line : {
           "12.03.24 KS 600 KS-20431",
           "09:15:00 D\xc9PART Vario TD",
           "Numero de Chargement : 1234",
           "09:15:00 Pr\xe9rin\xe7" "age-----------------",
           "09:20:30 330 s\n09:20:30 Nettoyage------------------",
           "09:25:00 Bras\n Bras 1:   1 surveill\xe9 O.K.\n Bras 2:   2 surveill\xe9 n.i.O.",
           "09:40:00 **** Zared hasn't defined this event_type (3) ****\nS\xe9" "chage",
           "  Surveillance du bras de pulv\xe9risation O.K.",
           "  A0-Valeur 3000",
           "  Param\xe8tres du processus remplis",
           "09:48:20 FIN",
           "sw id:                           4711\n",
           "Num\xe9ro de technologie de lavage: 3\n",
       }) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
}

// A new cycle number closes the open record with what it had: without a
// result from its protocol it is marked as interrupted, never as succeeded.
TEST(ZaredKsXml, ANewCycleClosesTheOpenRecordAsInterrupted) {
  CParserOnHost device(Make(), AddSensors);
  std::string next = Fixture("ks_curve_0.xml");
  next.replace(next.find("<id>1234</id>"), 13, "<id>1235</id>");
  device.Feed(Fixture("ks_info.xml") + Fixture("ks_curve_0.xml") + next);
  ASSERT_EQ(device.Records(), 2u);
  const CKeloStorage first = device.Host().Records().front();
  const std::string dump = kelo::parsers::testing::DumpStorage(first);
  EXPECT_NE(dump.find("property 10 vt 8 = Interrompu par un nouveau cycle"), std::string::npos) << dump.substr(0, 2000);
  EXPECT_NE(dump.find("property 12 vt 19 = 1234"), std::string::npos);
  EXPECT_EQ(device.Text(format::process_data::kResult), "");
}

// The parser makes up no time for a start that cannot be read (the record
// keeps the time the recording state opened it at), and a sample whose
// time the record cannot hold is refused rather than wrapped; both are
// logged.
TEST(ZaredKsXml, AnUnreadableStartAndASampleBeyondTheRecordAreLoggedNotInvented) {
  std::string curve = Fixture("ks_curve_0.xml");
  curve.replace(curve.find("2024-03-12T09:15:00"), 19, "unknown");
  curve.replace(curve.find("<record_count_offset>0<"), 23, "<record_count_offset>4294960<");
  ::testing::internal::CaptureStderr();
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Fixture("ks_info.xml") + curve);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_NE(log.find("the start time \"unknown\" cannot be read"), std::string::npos) << log;
  EXPECT_NE(log.find("beyond the record's range"), std::string::npos) << log;
  // At 10 s a record, indexes up to 4294967 fit the 32-bit hundredths of a
  // second: 8 of the page's 100 samples.
  EXPECT_EQ(device.Samples("Sensor01").size(), 8u);
}

TEST(ZaredKsXml, DurationsWrapAtMidnightAndPlaceholdersShowWhatIsMissing) {
  struct Case {
    const char* earlier;
    const char* later;
    bool valid;
    std::int64_t seconds;
  } cases[] = {
      {"09:15:00", "09:20:30", true, 330}, {"23:59:00", "00:01:00", true, 120},
      {"091500", "0915", true, 0},         {"xx:00:00", "09:00:00", false, 0},
      {"25:00:00", "09:00:00", false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t seconds = -1;
    EXPECT_EQ(SecondsBetween(c.earlier, c.later, seconds), c.valid) << c.earlier;
    if (c.valid) {
      EXPECT_EQ(seconds, c.seconds) << c.earlier << " " << c.later;
    }
  }
  CXmlValuesMap map;
  map.Set("time", " 09:15 ");
  map.Set("mail", "a@b@c");
  EXPECT_EQ(map.Expand("@time@ @temp_min|val@ @mail@ x@y"), "09:15 *** a@b@c x@y");
  EXPECT_EQ(map.Expand(""), "");
}

}  // namespace
}  // namespace kelo::parsers::zared_ks
