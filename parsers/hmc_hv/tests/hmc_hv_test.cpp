// The HMC HV stream on the test host: the golden record of a cycle however
// the stream is cut, the keyword lines, the status that ends a cycle and
// the time-outs under a frozen clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/hmc_hv/hmc_hv_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::hmc {

using kelo::storage::sofNoCreate;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::regex::RegexSensor;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::testing::DumpedText;

const std::string kTests = KELO_SOURCE_DIR "/parsers/hmc_hv/tests/";
constexpr RegexSensor kSensors[] = {{"Sensor01", kHvSensor01}};

CComPtr<IParser> Make() { return kelo::parsers::regex::testing::MakeParser<shell::ParserObject<HmcHvFamily>>(); }

GoldenCase Cycle() {
  return kelo::parsers::stream::testing::GoldenPrintout(Make, kTests, "cycle", SensorsPreparer(kSensors));
}

// The parser on the test host, with the sensor of its records.
class Steriliser : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  Steriliser() : CParserOnHost(Make(), SensorsPreparer(kSensors)) {}
};

constexpr const char* kRunning = "<KELO> 1215 0 0 0 0 0 0 1\n";

TEST(HmcHv, ACycleGivesTheGoldenRecordHoweverTheStreamIsCut) {
  const std::string record = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(Cycle());
  EXPECT_NE(record.find("property 4095 vt 7 = 1/1/2001"), std::string::npos) << "last calibration";
  EXPECT_NE(record.find(DumpedText(" Door closed\n")), std::string::npos) << "a rubbish line, time-stamped";
}

TEST(HmcHv, NulBytesAnEndlessLineAndARepeatedHeaderLeaveTheRecord) {
  kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords(Cycle());
  kelo::parsers::regex::testing::ExpectRepeatedHeaderLeavesTheRecords(Cycle());
}

TEST(HmcHv, APrintoutCutOffEndsCancelledWithWhatCame) {
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(Cycle(), 7200000);
}

// Keywords anywhere in a line, in any case; characters outside the set
// vanish; the first keyword of the table decides.
TEST(HmcHv, InformationLinesWriteTheDeviceIdentity) {
  Steriliser hv;
  hv.Feed("Start <info>serial: 12/05\n<INFO>Cyclecount : 77\n<INFO>Last Calib T1: 0\n");
  ASSERT_EQ(hv.Records(), 1u);
  EXPECT_EQ(hv.Text(format::information::kCircuitId, Section::Information), "1205");
  EXPECT_EQ(format::Read(hv.Section(Section::Information), format::information::kCycleCounter), 77u);
  EXPECT_EQ(hv.Dump().find("property 4095"), std::string::npos) << "a calibration day of 0 stores nothing";
  hv.Feed("<KELO> 1300 <INFO>Serial: 9 0 0 0 0 0 1\n");
  EXPECT_EQ(hv.Text(format::information::kCircuitId, Section::Information), "1205")
      << "a line with both keywords is a data line";
  EXPECT_EQ(hv.Samples("Sensor01"), std::vector<LONG>{1300});
  // The device's own storage keeps the identity as well.
  hv.Feed("<INFO>Last Calib T1: 366\n");
  EXPECT_EQ(std::string(format::Read(hv.Host().Information(), format::information::kCircuitId).GetString()), "1205");
  EXPECT_EQ(COleDateTime(hv.Host().Information().GetProperty(4095, sofNoCreate).GetValue()).Format("%Y-%m-%d"),
            "2001-01-01");
}

TEST(HmcHv, AVersionLineStartsACycleAndWritesNothing) {
  Steriliser hv;
  hv.Feed("<INFO>Version: 2.10\n");
  ASSERT_EQ(hv.Records(), 1u);
  EXPECT_EQ(hv.LinkState(), kLinkRecording);
  EXPECT_EQ(hv.Text(format::information::kCircuitId, Section::Information), "");
}

// A status of 1 keeps the program running; any other, a missing or an
// unreadable one included, ends the cycle, which is never documented as
// completed: the stream carries no verdict.
TEST(HmcHv, TheStatusOfADataLineEndsTheCycle) {
  struct Case {
    const char* last_line;
    bool ended;
    ULONG stage;
  } cases[] = {
      {"<KELO> 1300 0 0 0 0 0 0 1\n", false, 3}, {"<KELO> 1300 0 0 0 0 0 0 2\n", true, 2},
      {"<KELO> 1300 0 0 0 0 0 0 0\n", true, 2},  {"<KELO> 1300 0 0 0 0\n", true, 2},
      {"<KELO> 1300 0 0 0 0 0 0 x\n", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_line);
    Steriliser hv;
    hv.Feed(std::string(kRunning) + c.last_line);
    ASSERT_EQ(hv.Records(), 1u);
    EXPECT_EQ(hv.LinkState(), c.ended ? kLinkConnected : kLinkRecording);
    EXPECT_EQ(hv.Stage(), c.stage);
  }
}

TEST(HmcHv, ADataLineConnectsOnlyWhileItsProgramRuns) {
  Steriliser hv;
  hv.Feed("<KELO> 1300 0 0 0 0 0 0 2\n<KELO> 1300 0 0 0 0 0 0 0\n");
  EXPECT_EQ(hv.Host().RecordRequests(), 0);
  EXPECT_EQ(hv.LinkState(), kLinkConnected);
  hv.Feed(kRunning);
  EXPECT_EQ(hv.Records(), 1u);
}

// An hour's wait for the first data line, 30 s from then on; connected
// falls back after 10 s.
TEST(HmcHv, TimeOutsCountFromTheLastLine) {
  Steriliser hv;
  hv.Feed("<INFO>Serial: 5\n");
  hv.Wait(3599000);
  EXPECT_EQ(hv.LinkState(), kLinkRecording);
  hv.Feed(kRunning);
  hv.Wait(29000);
  EXPECT_EQ(hv.LinkState(), kLinkRecording);
  hv.Wait(1001);
  EXPECT_EQ(hv.LinkState(), kLinkConnected);
  EXPECT_EQ(hv.Stage(), 2u) << "cancelled";
  hv.Wait(10001);
  EXPECT_EQ(hv.LinkState(), kLinkDisconnected);
}

}  // namespace
}  // namespace kelo::parsers::hmc
