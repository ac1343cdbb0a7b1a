// The Prestige Medical text on the test host: the golden record of a cycle
// however the text is cut, the name and event lines compared exactly, the
// measurement lines, the result and the time-out under a frozen clock.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_statistics.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/prestige_medical_generic/com_parser_pm_generic.h"
#include "parsers/prestige_medical_generic/token_pm.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::prestige {
namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::regex::RegexSensor;
using kelo::parsers::testing::StageStatistic;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;

const std::string kTests = KELO_SOURCE_DIR "/parsers/prestige_medical_generic/tests/";
constexpr RegexSensor kSensors[] = {{"Sensor01", kSensor01}, {"Sensor02", kSensor02}};

CComPtr<IParser> Make() { return kelo::parsers::regex::testing::MakeParser<CComParserPmGenericObject>(); }

GoldenCase Cycle() {
  return kelo::parsers::stream::testing::GoldenPrintout(Make, kTests, "cycle", SensorsPreparer(kSensors));
}

class Steriliser : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  Steriliser() : CParserOnHost(Make(), SensorsPreparer(kSensors)) {}
};

constexpr const char* kSerial = "Serial No: PM-1\n";

TEST(PrestigeMedical, ACycleGivesTheGoldenRecordHoweverTheTextIsCut) {
  kelo::parsers::regex::testing::ExpectGoldenHoweverCut(Cycle());
}

TEST(PrestigeMedical, NulBytesAnEndlessLineAndARepeatedHeaderLeaveTheRecord) {
  kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords(Cycle());
  kelo::parsers::regex::testing::ExpectRepeatedHeaderLeavesTheRecords(Cycle());
}

TEST(PrestigeMedical, APrintoutCutOffEndsCancelledWithWhatCame) {
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(Cycle(), 20001);
}

// Only "PASSED", in any case and alone, completes the cycle.
TEST(PrestigeMedical, TheResultLineDecidesHowTheCycleEnds) {
  struct Case {
    const char* lines;
    ULONG stage;
  } cases[] = {
      {"Cycle: Passed\nCycle End\n", 1},
      {"Cycle: PASSED OK\nCycle End\n", 2},
      {"Cycle End\n", 2},
      {"Cycle: PASSED\nLeak Test: OK\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Steriliser pm;
    pm.Feed(std::string(kSerial) + c.lines);
    ASSERT_EQ(pm.Records(), 1u);
    EXPECT_EQ(pm.LinkState(), kLinkConnected);
    EXPECT_EQ(pm.Stage(), c.stage);
  }
}

// Names compare exactly with the start of a line, after the filter has
// folded runs of blanks: such lines are rubbish and change nothing.
TEST(PrestigeMedical, LinesThatMatchNoNameExactlyChangeNothing) {
  for (const char* line : {"cycle end\n", "Hold  time: 10\n", ">012\n", " Cycle End\n"}) {
    SCOPED_TRACE(line);
    Steriliser pm;
    pm.Feed(std::string(kSerial) + line);
    EXPECT_EQ(pm.LinkState(), kLinkRecording);
    EXPECT_EQ(pm.Stage(), 3u);
    EXPECT_TRUE(pm.Samples("Sensor01").empty());
  }
}

// Decimal fields up to the first character that is not a digit; a field
// that holds no number or reads -1 gives no sample of its sensor.
TEST(PrestigeMedical, MeasurementLinesGiveTwoSamples) {
  struct Case {
    std::string line;
    std::map<std::string, ULONG> samples;
  } cases[] = {
      {">0121,2090\n", {{kSensor01, 121}, {kSensor02, 2090}}},
      {">0121,2090mbar\n", {{kSensor01, 121}, {kSensor02, 2090}}},
      {">0121,-1\n", {{kSensor01, 121}}},
      {">0121,abc\n", {{kSensor01, 121}}},
      {">0121,99999999999\n", {{kSensor01, 121}}},
      {">0121\n", {{kSensor01, 121}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTokenPtr token = RecognisePm(c.line.data(), static_cast<unsigned>(c.line.size()));
    ASSERT_TRUE(token && token->GetKind() == kPmData);
    EXPECT_EQ(static_cast<CTokenPmData*>(token.Get())->Samples().Items(), c.samples);
  }
  Steriliser pm;
  pm.Feed(std::string(kSerial) + ">0121,2090\n");
  EXPECT_EQ(pm.Stage(), 4u) << "the first measurement: program running";
  EXPECT_EQ(pm.Samples("Sensor01"), std::vector<LONG>{121});
  EXPECT_EQ(pm.Samples("Sensor02"), std::vector<LONG>{2090});
}

// A stage has a line of its own ahead of its readings: its statistics are
// the readings from its line to the next stage's, as the record file gives
// them back; a stage without readings has none.
TEST(PrestigeMedical, EachStageHasTheStatisticsOfTheReadingsAfterItsLine) {
  kelo::parsers::testing::CTestFolder folder("kelo-prestige-stages");
  Steriliser pm;
  pm.Host().SetRecordFolder(folder.Path().string());
  pm.Feed(std::string(kSerial) +
          "Air Leak Test\n>0121,1010\n>0134,2050\nSterilise Start\n>0135,3100\nCycle: PASSED\nCycle End\n");
  ASSERT_EQ(pm.Host().RecordFiles().size(), 1u);
  pm.Host().ReleaseRecords();
  const std::vector<StageStatistic> expected = {
      {5, "Sensor01", 121, 134}, {5, "Sensor02", 1010, 2050}, {6, "Sensor01", 135, 135}, {6, "Sensor02", 3100, 3100}};
  EXPECT_EQ(kelo::parsers::testing::StatisticsOfRecordFile(pm.Host().RecordFiles()[0]), expected);
}

TEST(PrestigeMedical, TheSystemLeakTestNamesItsProgram) {
  Steriliser pm;
  pm.Feed("System Leak Test\n>0100,900\nLeak Test: OK\n");
  ASSERT_EQ(pm.Records(), 1u);
  EXPECT_EQ(pm.Text(format::process_data::kProgramName), "Test de l\xB4\xE9tanch\xE9it\xE9 du Syst\xE8me");
  EXPECT_EQ(pm.LinkState(), kLinkConnected);
}

// An empty serial or cycle number writes nothing, not a counter of 0.
TEST(PrestigeMedical, NameLinesWriteTheIdentity) {
  Steriliser pm;
  pm.Feed("Serial No:\nCycle No:\n");
  ASSERT_EQ(pm.Records(), 1u);
  EXPECT_EQ(pm.Text(format::information::kDeviceId, Section::Information), "");
  EXPECT_EQ(pm.Dump().find("property 12 "), std::string::npos);
  pm.Feed("Serial No: PM-7\nCycle No: 0457\n");
  EXPECT_EQ(pm.Text(format::information::kDeviceId, Section::Information), "PM-7");
  EXPECT_EQ(format::Read(pm.Section(Section::Information), format::information::kCycleCounter), 457u);
}

TEST(PrestigeMedical, ACycleEndsCancelledAfterTwentySecondsWithoutALine) {
  Steriliser pm;
  pm.Feed(std::string(kSerial) + "Cycle: PASSED\n");
  pm.Wait(19000);
  EXPECT_EQ(pm.LinkState(), kLinkRecording);
  pm.Wait(1001);
  EXPECT_EQ(pm.LinkState(), kLinkConnected);
  EXPECT_EQ(pm.Stage(), 2u);
}

}  // namespace
}  // namespace kelo::parsers::prestige
