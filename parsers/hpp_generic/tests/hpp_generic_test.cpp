// The H+P stream on the test host: the parser class as the plug-in
// registers it, the golden record of a cycle with the sensor module however
// the stream is cut, the status words, the two ways of assembling samples,
// the return to the start status, the "S" answers, the F0 value, lines that
// cannot be read and the time-outs under a frozen clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/class_factory.h"
#include "record_format/calculated_values.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/hpp_generic/hpp_generic_family.h"
#include "parsers/hpp_generic/token_hp.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::hpp {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::regex::RegexSensor;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::SentItem;

const std::string kTests = KELO_SOURCE_DIR "/parsers/hpp_generic/tests/";

constexpr RegexSensor kSensors[] = {
    {"Sensor01", kHpSensor01}, {"Sensor02", kHpSensor02}, {"Sensor03", kHpSensor03},
    {"Sensor04", kHpSensor04}, {"Sensor05", kHpSensor05}, {"Sensor06", kHpSensor06},
    {"Sensor10", kHpSensor10}, {"Sensor11", kHpSensor11}, {"Sensor12", kHpSensor12},
};

CComPtr<IParser> CreateRegistered() {
  CComPtr<IParser> parser;
  EXPECT_EQ(kelo::com::CreateInstance(*HppGenericFamily::kRow.identity.clsid, parser), S_OK);
  return parser;
}

// The sensors as the device module copies them into a record, Sensor01 in
// hundredths of a degree, and the F0 entry over it with the device
// module's parameters.
void PrepareRecord(const CKeloStorage& device) {
  kelo::parsers::regex::testing::SensorsPreparer(kSensors)(device);
  CKeloStorage sensor = device.GetStorage(format::SectionClass(Section::Sensors)).GetStorage("Sensor01");
  sensor.CreateProperty(format::sensor::kId.id).SetValueString(kHpSensor01, false, true);
  sensor.CreateProperty(format::sensor::kFactor.id).SetValueDouble(1, VT_R8, false, true);
  sensor.CreateProperty(format::sensor::kDivisor.id).SetValueDouble(100, VT_R8, false, true);
  CKeloStorage values = device.CreateStorage(format::SectionName(Section::CalculatedValues));
  values.SetClass(format::SectionClass(Section::CalculatedValues));
  CKeloStorage entry = values.CreateStorage("CalculatedValue01");
  entry.SetClass(format::SectionClass(Section::CalculatedValue));
  namespace zero = format::zero_value;
  entry.CreateProperty(zero::kValueText.id).SetValueString("", false, true);
  entry.CreateProperty(zero::kValue.id).SetValueDouble(0, VT_R8, false, true);
  for (const auto& [field, value] : {std::pair{zero::kHeatResistance, 10.0}, {zero::kReferenceTemperature, 121.0},
                                     {zero::kStartTemperature, 65.0}, {zero::kTolerance, 0.0},
                                     {zero::kTemperatureSpread, 0.0}}) {
    entry.CreateProperty(field.id).SetValueDouble(value, VT_R8, false, true);
  }
  entry.CreateProperty(zero::kSourceSensor.id).SetValueString("Sensor01", false, true);
}

GoldenCase Cycle() {
  GoldenCase c = kelo::parsers::stream::testing::GoldenPrintout(CreateRegistered, kTests, "cycle", PrepareRecord);
  c.device = kelo::parsers::regex::testing::WithSubtype(kHpCombined);
  return c;
}

// The parser on the test host in the given combination mode.
class Steriliser : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  explicit Steriliser(LONG mode = 0) : CParserOnHost(CreateRegistered(), PrepareRecord) {
    Host().Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(mode, false, true);
  }
  std::size_t Answers() const {
    std::size_t answers = 0;
    for (const SentItem& item : const_cast<Steriliser*>(this)->Host().Sent()) {
      EXPECT_EQ(item.kind, SentItem::kSend);
      EXPECT_EQ(item.value.vt, VT_BSTR);
      if (item.value.vt == VT_BSTR) EXPECT_EQ(std::u16string(item.value.bstrVal), u"S");
      ++answers;
    }
    return answers;
  }
};

std::string Measurement(const char* s01) { return std::string("ADC ") + s01 + " 0100 0 0 0200 0300 0400 0500\n"; }

// The lines the parse data yields to the states: none before a line feed,
// CR LF and LF CR LF as one end, no empty lines (a leading line end is an
// empty token that no state takes), and an unknown line as one token of
// kind 0 that takes exactly its line.
TEST(HppGeneric, TheLineWalkYieldsWholeLinesOnly) {
  struct Case {
    const char* bytes;
    std::vector<int> kinds;
    unsigned left;  // characters still buffered
  } cases[] = {
      {"Port 0 0 0 1", {}, 12},
      {"\r\n\n\r\n", {}, 0},
      {"Menu>\r\n\n\r\nPort 0 0 0 1\n", {kHpRubbish, kHpInfo}, 0},
      {"Menu>\nADC 1 2 0 0 3 4 5 6\n<KELO> 1 2 3\nPort", {kHpRubbish, kHpData, kHpKelo}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    CManagedObjectPtr<CParseDataHp> data = MakeManaged<CParseDataHp>();
    data->Append(reinterpret_cast<const BYTE*>(c.bytes), static_cast<unsigned>(std::strlen(c.bytes)));
    std::vector<int> kinds;
    while (CTokenPtr token = data->NextToken(nullptr)) {
      if (token->IsValid()) kinds.push_back(token->GetKind());
    }
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(data->GetLength(), c.left);
  }
}

TEST(HppGeneric, ThePlugInRegistersTheClassAsItsRowSays) {
  CLSID by_prog_id{};
  ASSERT_EQ(CLSIDFromProgID(u"Quorvane.Kelo.Parser.Hpl.Generic", &by_prog_id), S_OK);
  EXPECT_EQ(by_prog_id, CLSID_ComParserHplGeneric);
  ASSERT_EQ(CLSIDFromProgID(u"Quorvane.Kelo.Parser.Hpl.Generic.1", &by_prog_id), S_OK);
  EXPECT_EQ(by_prog_id, CLSID_ComParserHplGeneric);
  CComPtr<IParser> parser = CreateRegistered();
  ASSERT_TRUE(parser);
  CComPtr<IUnknown> own;
  EXPECT_EQ(parser->QueryInterface(IID_IParserHplGeneric, reinterpret_cast<void**>(&own)), S_OK);
  LONG options = 0;
  EXPECT_EQ(parser->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024);
  EXPECT_EQ(parser->WriteParserInfo(nullptr), E_INVALIDARG);
  EXPECT_EQ(parser->DescribeDevice(nullptr), E_FAIL);
}

TEST(HppGeneric, ACycleGivesTheGoldenRecordHoweverTheStreamIsCut) {
  const std::string record = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(Cycle());
  EXPECT_NE(record.find("property 4095 vt 7 = 1/1/2025"), std::string::npos) << "last calibration";
}

TEST(HppGeneric, TheGoldenCycleHoldsItsStagesSamplesAndIdentity) {
  Steriliser hp(kHpCombined);
  hp.Feed(kelo::parsers::testing::ReadFixture(kTests + "fixtures/cycle.txt"));
  ASSERT_EQ(hp.Records(), 1u);
  EXPECT_EQ(hp.Stage(), 1u) << "cooled, then ended: completed";
  EXPECT_EQ(hp.LinkState(), kLinkConnected);
  EXPECT_EQ(hp.Text(format::information::kCircuitId, Section::Information), "SM-0042");
  // Each sensor-module line after a measurement adds one sample with the
  // latest readings of both; the one before the first measurement none.
  EXPECT_EQ(hp.Samples("Sensor01"), (std::vector<LONG>{0x0834, 0x2E90, 0x2F44, 0x2328}));
  EXPECT_EQ(hp.Samples("Sensor05"), (std::vector<LONG>{0x0800, 0x2A00, 0x2B00, 0x2200}));
  EXPECT_EQ(hp.Samples("Sensor06"), (std::vector<LONG>{0x03F5, 0x0B1C, 0x0B54, 0x0B54})) << "-1 keeps the last";
  EXPECT_EQ(hp.Samples("Sensor10"), (std::vector<LONG>{216, 1190, 1212, 900}));
  EXPECT_EQ(hp.Samples("Sensor12"), (std::vector<LONG>{1015, 2040, 2100, 1200}));
  // The title line connects and is answered, as is the prompt in the cycle,
  // however the stream comes.
  EXPECT_EQ(hp.Answers(), 2u);
  Steriliser by_byte(kHpCombined);
  const std::string cycle = kelo::parsers::testing::ReadFixture(kTests + "fixtures/cycle.txt");
  for (char byte : cycle) by_byte.Feed(std::string(1, byte));
  EXPECT_EQ(by_byte.Answers(), 2u);
}

// Bit 0: a program runs; bits 1 to 4: its phase. Start and heating start a
// cycle, any other word does not.
TEST(HppGeneric, TheStatusWordDecidesWhetherACycleStarts) {
  struct Case {
    const char* word;
    bool starts;
    ULONG stage;
  } cases[] = {
      {"1", true, kHpStart}, {"3", true, kHpHeating}, {"0021", true, kHpStart}, {"5", false, 0},
      {"9", false, 0},       {"0", false, 0},         {"11", false, 0},        {"1F", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Steriliser hp;
    hp.Feed(std::string("Port 0 0 0 0\nPort 0 0 0 ") + c.word + "\n");
    ASSERT_EQ(hp.Records(), c.starts ? 1u : 0u);
    if (c.starts) EXPECT_EQ(hp.Stage(), c.stage);
  }
}

TEST(HppGeneric, TheStagesFollowTheStatusAndCoolingCompletesTheCycle) {
  struct Case {
    const char* name;
    std::vector<const char*> words;
    ULONG final_stage;
  } cases[] = {
      {"ended after cooling", {"1", "3", "5", "9", "0"}, 1},
      {"ended while sterilising", {"1", "3", "5", "0"}, 2},
      {"a phase word of 16 ends it too", {"1", "3", "5", "9", "11"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steriliser hp;
    for (const char* word : c.words) hp.Feed(std::string("Port 0 0 0 ") + word + "\n");
    ASSERT_EQ(hp.Records(), 1u);
    EXPECT_EQ(hp.LinkState(), kLinkConnected);
    EXPECT_EQ(hp.Stage(), c.final_stage);
  }
}

TEST(HppGeneric, OutsideTheCombinedModeEachMeasurementIsASample) {
  Steriliser hp(0);
  hp.Feed("Port 0 0 0 1\n" + Measurement("2F44") + "<KELO> 1212 1210 2100\n" + Measurement("2F45"));
  EXPECT_EQ(hp.Samples("Sensor01"), (std::vector<LONG>{0x2F44, 0x2F45}));
  EXPECT_EQ(hp.Samples("Sensor10"), std::vector<LONG>(2, format::sensor::kNoValue))
      << "sensor-module readings join only when combined";
  EXPECT_EQ(hp.Samples("Sensor04"), (std::vector<LONG>{0x0300, 0x0300}));
}

// Back at the start status after the program went on: the device checks
// itself (stage 9) and its readings no longer belong to the cycle, unless
// its mode says that a return to start is none.
TEST(HppGeneric, AReturnToTheStartStatusIsReconnaissance) {
  struct Case {
    LONG mode;
    ULONG stage;
    std::size_t samples;
  } cases[] = {{0, kHpReconnaissance, 1}, {kHpCombined, kHpReconnaissance, 1}, {kHpNoReconnaissance, kHpStart, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Steriliser hp(c.mode);
    hp.Feed("Port 0 0 0 3\n" + Measurement("2F44") + "<KELO> 1 2 3\nPort 0 0 0 1\n" + Measurement("2F45") +
            "<KELO> 4 5 6\n");
    EXPECT_EQ(hp.Stage(), c.stage);
    EXPECT_EQ(hp.Samples("Sensor01").size(), c.samples);
  }
}

// Keys count anywhere in a line and in any case; the first of the table
// decides; a line without one is answered with exactly one "S".
TEST(HppGeneric, LinesAreTakenByTheFirstKeyTheyContain) {
  Steriliser hp;
  hp.Feed("Login>\n");
  EXPECT_EQ(hp.Answers(), 1u) << "the line that connects is answered";
  hp.Feed("<kelo> 1 2 3\n");
  EXPECT_EQ(hp.Records(), 0u) << "readings of the sensor module start no cycle";
  hp.Feed("Transport 0 0 0 1\n<info>version: 1\n");
  ASSERT_EQ(hp.Records(), 1u) << "a word ending in port is a status line";
  hp.Feed("port adc 0 0 5\nPassword?\n\n\r\n");
  EXPECT_EQ(hp.Stage(), kHpSterilising) << "a line with both keys is a status line";
  EXPECT_EQ(hp.Answers(), 2u);
  hp.Feed("<INFO>Serial : 77:8\n<INFO>Last Calib : 0\n");
  EXPECT_EQ(hp.Text(format::information::kCircuitId, Section::Information), "77");
  EXPECT_EQ(hp.Dump().find("property 4095"), std::string::npos) << "a calibration day of 0 stores nothing";
  hp.Feed("<INFO>Last Calib: 366\n");
  EXPECT_EQ(COleDateTime(hp.Host().Information().GetProperty(4095, sofNoCreate).GetValue()).Format("%Y-%m-%d"),
            "2001-01-01")
      << "the device storage keeps the calibration as well";
  EXPECT_EQ(hp.Answers(), 2u);
  Steriliser identified;
  identified.Feed("Port 0 0 0 0\n<INFO>Version : 2\n");
  EXPECT_EQ(identified.Records(), 1u) << "an identity line of the sensor module starts a cycle";
}

// F0 in minutes over Sensor01: every sample adds the time since the one
// before, weighted 10^((T - 121) / 10) when T is above 65 degrees.
TEST(HppGeneric, TheF0ValueGrowsWithEverySampleInTime) {
  Steriliser hp;
  hp.Feed("Port 0 0 0 1\n");
  const struct {
    ULONGLONG after_ms;
    const char* s01;
    double celsius;
  } samples[] = {
      {0, "2F44", 121}, {60000, "2F44", 121}, {60000, "332C", 131}, {30000, "2B5C", 111}, {30000, "1770", 60},
  };
  double expected = 0;
  for (std::size_t i = 0; i < std::size(samples); ++i) {
    hp.Host().Clock().Advance(samples[i].after_ms);
    hp.Feed(Measurement(samples[i].s01));
    if (i > 0 && samples[i].celsius > 65) {
      expected += samples[i].after_ms / 60000.0 * std::pow(10.0, (samples[i].celsius - 121) / 10);
    }
  }
  hp.Feed("Port 0 0 0 9\nPort 0 0 0 0\n");
  ASSERT_EQ(hp.Records(), 1u);
  const CKeloStorage entry = hp.Section(Section::CalculatedValues).GetStorage("CalculatedValue01");
  EXPECT_NEAR(format::Read(entry, format::zero_value::kValue), expected, 1e-9);
  EXPECT_NEAR(expected, 1 + 10 + 0.05, 1e-9);
  EXPECT_EQ(std::string(format::Read(entry, format::zero_value::kValueText).GetString()), "11.05");
}

// A status or measurement line that cannot be read whole is dropped with a
// report: no half sample, no stage from half a status, and the cycle goes on.
TEST(HppGeneric, LinesThatCannotBeReadAreDroppedWithAReport) {
  const char* bad_lines[] = {
      "Port 0 0 0\n",                           // cut before its status word
      "Port 0 0 0 0G\n",                        // a status word that is no number
      "ADC 2F44 0100 0 0 0200 0300 0400\n",     // cut before its last reading
      "ADC 2F44 01X0 0 0 0200 0300 0400 0500\n",  // a reading that is no number
      "ADC 2F44 123456789 0 0 0200 0300 0400 0500\n",  // beyond 32 bits
  };
  for (const char* bad : bad_lines) {
    SCOPED_TRACE(bad);
    Steriliser hp;
    hp.Feed("Port 0 0 0 3\n" + Measurement("2F44"));
    ::testing::internal::CaptureStderr();
    hp.Feed(bad);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("cannot be read whole"), std::string::npos) << report;
    hp.Feed(Measurement("2F45"));
    EXPECT_EQ(hp.LinkState(), kLinkRecording);
    EXPECT_EQ(hp.Stage(), kHpHeating);
    EXPECT_EQ(hp.Samples("Sensor01"), (std::vector<LONG>{0x2F44, 0x2F45}));
    EXPECT_EQ(hp.Answers(), 0u);
  }
}

TEST(HppGeneric, NulBytesAndAnEndlessLineLeaveTheRecord) {
  kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords(Cycle());
}

// Ten minutes without a line end a cycle (completed once cooled); connected
// falls back after 10 s.
TEST(HppGeneric, TimeOutsCountFromTheLastLine) {
  for (const bool cooled : {false, true}) {
    SCOPED_TRACE(cooled);
    Steriliser hp;
    hp.Feed(cooled ? "Port 0 0 0 1\nPort 0 0 0 9\n" : "Port 0 0 0 1\n");
    hp.Wait(kHpRecordingTimeoutMs);
    EXPECT_EQ(hp.LinkState(), kLinkRecording);
    hp.Wait(1);
    EXPECT_EQ(hp.LinkState(), kLinkConnected);
    EXPECT_EQ(hp.Stage(), cooled ? 1u : 2u);
    hp.Wait(kHpConnectedTimeoutMs + 1);
    EXPECT_EQ(hp.LinkState(), kLinkDisconnected);
  }
}

TEST(HppGeneric, ADeviceWhoseLinkStateIsOutsideTheRangeNeverConnects) {
  Steriliser hp;
  hp.Host().SetLinkState(0);
  hp.Feed("Port 0 0 0 1\n" + Measurement("2F44"));
  EXPECT_EQ(hp.Records(), 0u);
  EXPECT_EQ(hp.LinkState(), 0u);
}

}  // namespace
}  // namespace kelo::parsers::hpp
