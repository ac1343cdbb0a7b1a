// The sensor module's stream on the test host: the golden record of a
// cycle however the stream is cut, with its A0 value checked against the
// formula; the line walk; the plateau of a steam cycle read from the scaled
// chamber temperature; the time-outs under a frozen clock; and the class as
// a device module finds it in the registry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/com/class_factory.h"
#include "record_format/calculated_values.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/quorvane_sensor_module/quorvane_sensor_module_family.h"
#include "parsers/quorvane_sensor_module/token_sm.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::sm {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace format = kelo::record_format;
using format::Section;
using format::SectionClass;
using kelo::parsers::regex::RegexSensor;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::regex::testing::WithSubtype;
using kelo::parsers::testing::DumpedText;

const std::string kTests = KELO_SOURCE_DIR "/parsers/quorvane_sensor_module/tests/";
constexpr RegexSensor kSensors[] = {{"Sensor01", kSmSensor01}, {"Sensor03", kSmSensor03}, {"Sensor02", kSmSensor02}};

CComPtr<IParser> Make() { return kelo::parsers::regex::testing::MakeParser<shell::ParserObject<QuorvaneSmFamily>>(); }

// What the device module writes into every record: the sensors, Sensor01
// in tenths of a degree, and the A0 entry over it.
void PrepareRecord(const CKeloStorage& device) {
  SensorsPreparer(kSensors)(device);
  CKeloStorage sensor = device.GetStorage(SectionClass(Section::Sensors)).GetStorage("Sensor01");
  sensor.CreateProperty(format::sensor::kId.id).SetValueString(kSmSensor01, false, true);
  sensor.CreateProperty(format::sensor::kFactor.id).SetValueDouble(1, VT_R8, false, true);
  sensor.CreateProperty(format::sensor::kDivisor.id).SetValueDouble(10, VT_R8, false, true);
  CKeloStorage values = device.CreateStorage(format::SectionName(Section::CalculatedValues));
  values.SetClass(SectionClass(Section::CalculatedValues));
  CKeloStorage entry = values.CreateStorage("CalculatedValue01");
  entry.SetClass(SectionClass(Section::CalculatedValue));
  entry.CreateProperty(format::zero_value::kValueText.id).SetValueString("", false, true);
  entry.CreateProperty(format::zero_value::kSourceSensor.id).SetValueString("Sensor01", false, true);
}

GoldenCase Cycle() {
  GoldenCase c = kelo::parsers::stream::testing::GoldenPrintout(Make, kTests, "cycle", PrepareRecord);
  c.device = WithSubtype(kSmEvaluateSterilisation);
  return c;
}

// The parser on the test host, its records prepared as above, the plateau
// evaluation switched on or off.
class SensorModule : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  explicit SensorModule(bool evaluates = true) : CParserOnHost(Make(), PrepareRecord) {
    WithSubtype(evaluates ? kSmEvaluateSterilisation : 0)(Host());
  }

  // The record's text, one entry a line.
  std::vector<std::string> Lines() const {
    CKeloStream stream = Section(Section::StreamData).GetStream("StreamData");
    std::u16string text(stream.GetSize() / sizeof(char16_t), u'\0');
    if (!text.empty()) stream.Read(text.data(), static_cast<ULONG>(text.size() * sizeof(char16_t)), 0);
    std::vector<std::string> lines;
    std::string line;
    for (char16_t c : text) {
      if (c == u'\n') {
        lines.push_back(std::exchange(line, std::string()));
      } else {
        line += c < 0x80 ? static_cast<char>(c) : '?';
      }
    }
    return lines;
  }
  // The codes of the record's stages, in order.
  std::vector<ULONG> StageCodes() const {
    std::vector<ULONG> codes;
    const CKeloStorage stages = Section(Section::Stages);
    for (int i = 0;; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), "Stage%08d", i);
      const CKeloStorage stage = stages.GetStorage(name);
      if (!stage.IsValid()) return codes;
      codes.push_back(CComVariant(stage.GetProperty(4, sofNoCreate).GetValue()).ulVal);
    }
  }
  COleDateTime Start() const {
    return COleDateTime(Section(Section::ProcessData).GetProperty(format::process_data::kStart.id, sofNoCreate).GetValue());
  }
};

std::string Stamp(const COleDateTime& at) { return at.Format("%d.%m.%Y %H:%M:%S").GetString(); }

// A data line of the chamber temperature in tenths of a degree.
std::string DataLine(int tenths, int state = 1) {
  return "<KELO> " + std::to_string(tenths) + " 1000 2000 0 0 0 0 " + std::to_string(state) + "\r\n";
}

TEST(QuorvaneSensorModule, ACycleGivesTheGoldenRecordHoweverTheStreamIsCut) {
  const std::string record = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(Cycle());
  EXPECT_NE(record.find("property 14 vt 8 = SM-0815"), std::string::npos) << "serial number";
  EXPECT_NE(record.find("property 12 vt 19 = 212"), std::string::npos) << "cycle count";
  EXPECT_NE(record.find("property 4095 vt 7 = 1/1/2025"), std::string::npos) << "9132 days after 1 January 2000";
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos) << "an end line completes the cycle";
  EXPECT_NE(record.find(DumpedText(" Chamber sealed\n")), std::string::npos) << "a rubbish line, time-stamped";
  EXPECT_NE(record.find(DumpedText(" Temp\xe9rature: 134 \xb0""C\n")), std::string::npos) << "the plateau";
  // A0, one second a sample from the second on: the sum of
  // 10^((T - 0.5 - 3 - 80) / 10) over 121.5, 134.2, 133.5 and 132.8 degrees.
  double a0 = 0;
  for (double degrees : {121.5, 134.2, 133.5, 132.8}) a0 += std::pow(10.0, (degrees - 0.5 - 3 - 80) / 10);
  EXPECT_EQ(std::lround(a0), 308913);
  EXPECT_NE(record.find("property 3 vt 8 = " + std::to_string(std::lround(a0)) + "\n"), std::string::npos) << "A0";
}

TEST(QuorvaneSensorModule, TheSamplesGoToTheirSensorsInTheOrderOfTheFields) {
  SensorModule sm;
  sm.Feed("<KELO> 650 640 1010 0 0 0 0 1\n<KELO> 651 -1 1011\n");
  EXPECT_EQ(sm.Samples("Sensor01"), (std::vector<LONG>{650, 651}));
  EXPECT_EQ(sm.Samples("Sensor03").front(), 640) << "field 2";
  EXPECT_EQ(sm.Samples("Sensor02"), (std::vector<LONG>{1010, 1011})) << "field 3";
  EXPECT_EQ(sm.Stage(), 1u) << "a line without field 8 ends the cycle";
}

TEST(QuorvaneSensorModule, NulBytesAndAnEndlessLineLeaveTheRecord) {
  kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords(Cycle());
}

// The line walk: a unit is a line, whatever ends it; nothing before its
// line feed; an unknown line is one rubbish token of exactly its line.
TEST(QuorvaneSensorModule, TheLineWalkCutsOneTokenALine) {
  struct Case {
    const char* bytes;
    std::vector<std::pair<int, std::string>> tokens;  // kind, text
    std::string left;                                 // what waits for its line feed
  } cases[] = {
      {"<KELO> 1215 0 0 0 0 0 0 1", {}, "<KELO> 1215 0 0 0 0 0 0 1"},
      {"Door\r\n<KELO> 1", {{kSmRubbish, "Door"}}, "<KELO> 1"},
      {"Door\n\r\n<INFO>Version: 2\n", {{kSmRubbish, "Door"}, {kSmInformation, "<INFO>Version: 2"}}, ""},
      {"\r\n\n\r\n\t <KELO>\t\t12  13\r\r\n", {{kSmData, "<KELO> 12 13"}}, ""},
      {"a#b\x01" "c\n", {{kSmRubbish, "abc"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    CManagedObjectPtr<CParseDataSm> data = MakeManaged<CParseDataSm>();
    const std::string bytes = c.bytes;
    data->Append(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    std::vector<std::pair<int, std::string>> tokens;
    while (CTokenPtr token = data->NextToken(nullptr)) {
      if (token->IsValid()) tokens.emplace_back(token->GetKind(), static_cast<const CTokenStream&>(*token).GetText());
    }
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->GetData()), data->GetLength()), c.left);
  }
}

TEST(QuorvaneSensorModule, ALineWithoutLineFeedStaysWithinTheBoundAndIsReportedOnce) {
  CManagedObjectPtr<CParseDataSm> data = MakeManaged<CParseDataSm>();
  kelo::parsers::CParserLog log;
  int reports = 0;
  log.SetSink([&](const std::string&) { ++reports; });
  data->SetLog(&log);
  const std::string block(1u << 20, 'x');
  for (int i = 0; i < 6; ++i) {
    data->Append(reinterpret_cast<const BYTE*>(block.data()), static_cast<unsigned>(block.size()));
    EXPECT_FALSE(data->NextToken(nullptr));
    EXPECT_LE(data->GetLength(), kelo::parsers::kMaxBufferedBytes);
  }
  EXPECT_EQ(reports, 1);
  const std::string end = "\n<INFO>Version: 1\n";
  data->Append(reinterpret_cast<const BYTE*>(end.data()), static_cast<unsigned>(end.size()));
  CTokenPtr rubbish = data->NextToken(nullptr);
  ASSERT_TRUE(rubbish);
  EXPECT_EQ(rubbish->GetKind(), kSmRubbish);
  CTokenPtr version = data->NextToken(nullptr);
  ASSERT_TRUE(version);
  EXPECT_EQ(version->GetKind(), kSmInformation);
  EXPECT_EQ(data->GetLength(), 0u);
}

// Keys anywhere in a line in any case; the value runs from the first colon
// to the next.
TEST(QuorvaneSensorModule, InformationLinesWriteTheDeviceIdentity) {
  SensorModule sm;
  sm.Feed("x <info>serial : AB-12:7\n<INFO>Cyclecount: 77\n<INFO>Last Calib T1: 0\n");
  ASSERT_EQ(sm.Records(), 1u);
  EXPECT_EQ(sm.Text(format::information::kCircuitId, Section::Information), "AB-12");
  EXPECT_EQ(format::Read(sm.Section(Section::Information), format::information::kCycleCounter), 77u);
  EXPECT_EQ(sm.Dump().find("property 4095"), std::string::npos) << "a calibration day of 0 stores nothing";
  sm.Feed("<INFO>Last Calib T1: 366\n");
  // The device's own storage keeps the identity as well.
  EXPECT_EQ(std::string(format::Read(sm.Host().Information(), format::information::kCircuitId).GetString()), "AB-12");
  EXPECT_EQ(COleDateTime(sm.Host().Information().GetProperty(4095, sofNoCreate).GetValue()).Format("%Y-%m-%d"),
            "2001-01-01");
}

TEST(QuorvaneSensorModule, ADataLineStartsACycleOnlyWhileItRuns) {
  SensorModule sm;
  sm.Feed(DataLine(200, 0) + DataLine(200, 2));
  EXPECT_EQ(sm.Host().RecordRequests(), 0);
  EXPECT_EQ(sm.LinkState(), kLinkConnected);
  sm.Feed(DataLine(200, 1));
  EXPECT_EQ(sm.Records(), 1u);
  EXPECT_EQ(sm.LinkState(), kLinkRecording);
}

// GetSensorValue answers the record's scaled value: the plateau compares
// degrees (the raw line says 1215 for 121.5) with 121 and 134, and leaves
// a plateau a degree below it, so 133.5 keeps 134 open.
TEST(QuorvaneSensorModule, ThePlateauFollowsTheScaledChamberTemperature) {
  struct Case {
    const char* name;
    std::vector<int> tenths;  // one line a second, then the end line
    std::vector<std::string> summary;  // "Sterilisation :" and the rest; {n} the time of line n
  } cases[] = {
      {"134 reached and left", {1200, 1215, 1342, 1335, 1328},
       {"Temp?rature: 134 ?C", "D?but: {2}", "Fin: {4}", "Dur?e: 00:00:02"}},
      {"121 reached and left", {1100, 1210, 1250, 1201, 1199},
       {"Temp?rature: 121 ?C", "D?but: {1}", "Fin: {4}", "Dur?e: 00:00:03"}},
      {"121 left, then 134: the new plateau ends anew", {1215, 1190, 1345, 1320},
       {"Temp?rature: 134 ?C", "D?but: {2}", "Fin: {3}", "Dur?e: 00:00:01"}},
      {"134 still held at the end", {1345, 1341}, {"Temp?rature: 134 ?C", "D?but: {0}", "Fin: {2}", "Dur?e: 00:00:02"}},
      {"never 121", {900, 1209}, {"Erreur survenue"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SensorModule sm;
    for (int tenths : c.tenths) {
      sm.Feed(DataLine(tenths));
      sm.Host().Clock().Advance(1000);
    }
    sm.Feed(DataLine(1000, 0));
    ASSERT_EQ(sm.Records(), 1u);
    EXPECT_EQ(sm.Stage(), 1u);
    const std::vector<std::string> lines = sm.Lines();
    ASSERT_EQ(lines.size(), c.summary.size() + 1);
    EXPECT_EQ(lines[0].substr(20), "St?rilisation :");
    for (std::size_t i = 0; i < c.summary.size(); ++i) {
      std::string expected = c.summary[i];
      const std::size_t at = expected.find('{');
      if (at != std::string::npos) {
        const int n = expected[at + 1] - '0';
        expected.replace(at, 3, Stamp(sm.Start() + COleDateTimeSpan(0, 0, 0, n)));
      }
      EXPECT_EQ(lines[i + 1].substr(20), expected);
    }
  }
}

TEST(QuorvaneSensorModule, WithoutTheEvaluationTheCycleHasNoSummary) {
  SensorModule sm(false);
  sm.Feed(DataLine(1345) + DataLine(1000, 0));
  ASSERT_EQ(sm.Records(), 1u);
  EXPECT_EQ(sm.Stage(), 1u);
  EXPECT_TRUE(sm.Lines().empty());
}

// An hour's wait for the first data line, 30 s from then on: the cycle
// then ends cancelled; only a cycle that showed itself announces its end.
TEST(QuorvaneSensorModule, ARecordingTimeOutEndsTheCycleCancelled) {
  struct Case {
    const char* lines;
    ULONGLONG kept_ms;
    ULONGLONG ended_ms;
    std::vector<ULONG> stages;
  } cases[] = {
      {"<INFO>Version: 1\n", 3599000, 1001, {}},
      {"<KELO> 1000 0 0 0 0 0 0 1\n", 29000, 1001, {3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    SensorModule sm;
    sm.Feed(c.lines);
    sm.Wait(c.kept_ms);
    EXPECT_EQ(sm.LinkState(), kLinkRecording);
    sm.Wait(c.ended_ms);
    EXPECT_EQ(sm.LinkState(), kLinkConnected);
    EXPECT_EQ(sm.Stage(), 2u);
    EXPECT_EQ(sm.StageCodes(), c.stages);
    sm.Wait(10001);
    EXPECT_EQ(sm.LinkState(), kLinkDisconnected);
  }
}

TEST(QuorvaneSensorModule, ADeviceStorageOutsideTheLinkStatesNeverConnects) {
  for (ULONG link_state : {0ul, 2ul, 6ul}) {
    SCOPED_TRACE(link_state);
    kelo::parsers::testing::CTestHost host;
    host.SetLinkState(link_state);
    CComPtr<IParser> parser = Make();
    ASSERT_EQ(host.Attach(parser.Get()), S_OK);
    host.Feed("<INFO>Version: 1\n" + DataLine(1000) + DataLine(1000, 0));
    EXPECT_EQ(host.RecordRequests(), 0);
    EXPECT_EQ(host.GetLinkState(), link_state);
    host.Detach();
  }
}

TEST(QuorvaneSensorModule, TheRegisteredClassAsADeviceModuleCreatesIt) {
  CLSID by_prog_id{};
  ASSERT_EQ(CLSIDFromProgID(u"Quorvane.Kelo.Parser.Quorvane.Sm", &by_prog_id), S_OK);
  EXPECT_EQ(by_prog_id, CLSID_ComParserQuorvaneSm);
  for (const CLSID& clsid : {CLSID_ComParserQuorvaneSm, by_prog_id}) {
    CComPtr<IParser> parser;
    ASSERT_EQ(kelo::com::CreateInstance(clsid, parser), S_OK);
    LONG options = 0;
    EXPECT_EQ(parser->get_Options(&options), S_OK);
    EXPECT_EQ(options, 1024);
    EXPECT_EQ(parser->WriteParserInfo(nullptr), E_INVALIDARG);
    EXPECT_EQ(parser->DescribeDevice(nullptr), E_FAIL);
    CComPtr<IUnknown> own;
    EXPECT_EQ(parser->QueryInterface(IID_IParserQuorvaneSm, reinterpret_cast<void**>(&own)), S_OK);
  }
}

}  // namespace
}  // namespace kelo::parsers::sm
