// The HMC HG printout on the test host: the golden record of a cycle
// however the printout is cut, the header lines, the measurement lines with
// their phase words, the status that ends a cycle and the time-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/hmc_hg/hmc_hg_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::hmc {
namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::regex::RegexSensor;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;

const std::string kTests = KELO_SOURCE_DIR "/parsers/hmc_hg/tests/";
constexpr RegexSensor kSensors[] = {{"Sensor01", kHgSensor01}, {"Sensor02", kHgSensor02}, {"Sensor03", kHgSensor03}};

// Builds a new parser on each call, so tests that use it share no state.
CComPtr<IParser> Make() { return kelo::parsers::regex::testing::MakeParser<shell::ParserObject<HmcHgFamily>>(); }

GoldenCase Cycle() {
  return kelo::parsers::stream::testing::GoldenPrintout(Make, kTests, "cycle", SensorsPreparer(kSensors));
}

// The parser on the test host, with the sensors of its records.
class Steriliser : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  // Constructing one inside a loop gives each case its own parser and host, and no case sees the
  // records of the one before.
  Steriliser() : CParserOnHost(Make(), SensorsPreparer(kSensors)) {}
};

// This one line takes a fresh parser from disconnected to recording: the tests below expect a
// record without any line before it.
constexpr const char* kHeader = "Device name: HMC HG\n";

TEST(HmcHg, ACycleGivesTheGoldenRecordHoweverThePrintoutIsCut) {
  kelo::parsers::regex::testing::ExpectGoldenHoweverCut(Cycle());
}

// The repeated header is harmless because the recording state ignores device-name and model lines.
TEST(HmcHg, NulBytesAnEndlessLineAndARepeatedHeaderLeaveTheRecord) {
  kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords(Cycle());
  kelo::parsers::regex::testing::ExpectRepeatedHeaderLeavesTheRecords(Cycle());
}

// 60001 ms is one more than kHgRecordingTimeoutMs, so the time-out has surely passed.
TEST(HmcHg, APrintoutCutOffEndsCancelledWithWhatCame) {
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(Cycle(), 60001);
}

// Names compare exactly with the start of a line; "=" stands for ":", and
// a program line may have a blank instead.
TEST(HmcHg, HeaderLinesWriteTheIdentityAndTheProgram) {
  // "Program P1" has no colon, so its first blank takes that part; "Mode: 134 C" has one and keeps
  // the blank in its value. "Serial-No.:" gives an empty text, not a missing one.
  struct Case {
    const char* line;
    format::TextField field;
    ::kelo::record_format::Section section;
    const char* value;
  } cases[] = {
      {"Program P1\n", format::process_data::kProgramName, Section::ProcessData, "P1"},
      {"Program=P1\n", format::process_data::kProgramName, Section::ProcessData, "P1"},
      {"Mode: 134 C\n", format::process_data::kProgramName, Section::ProcessData, "134 C"},
      {"Serial-No.= HG-1\n", format::information::kDeviceId, Section::Information, "HG-1"},
      {"Serial-No.:\n", format::information::kDeviceId, Section::Information, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Steriliser hg;
    hg.Feed(std::string(kHeader) + c.line);
    // ASSERT leaves the test here, since the text below can only be read from a record that
    // exists.
    ASSERT_EQ(hg.Records(), 1u);
    EXPECT_EQ(hg.Text(c.field, c.section), c.value);
  }
  Steriliser hg;
  // "many" is no number, so the second line must leave the 77 of the first in place. The pair also
  // covers both spellings of the name and both separators.
  hg.Feed(std::string(kHeader) + "Cycle_Count = 77\nCycle Count: many\n");
  EXPECT_EQ(format::Read(hg.Section(Section::Information), format::information::kCycleCounter), 77u);
}

TEST(HmcHg, OnlyADeviceNameOrModelLineStartsACycle) {
  Steriliser hg;
  // The first line is enough to connect, but none of the three starts a cycle: a measurement and a
  // status are the wrong kind of token, and "type" in lower case does not match "Type".
  hg.Feed("10:42:07,121.5,0.2,0.2035,STERI.\ntype: HG-123\nStatus: SUCCESS\n");
  EXPECT_EQ(hg.Host().RecordRequests(), 0);
  EXPECT_EQ(hg.LinkState(), kLinkConnected);
  hg.Feed("Type: HG-123\n");
  EXPECT_EQ(hg.Records(), 1u);
  EXPECT_EQ(hg.LinkState(), kLinkRecording);
}

// Fields by comma or blank, scaled by 10, 10 and 1000 and truncated; the
// phase word gives the stage.
TEST(HmcHg, MeasurementLinesGiveSamplesAndTheirStage) {
  // 0.2035 times 1000 is 203.5 and becomes 203; -3.75 times 10 is -37.5 and becomes -37, so
  // truncation goes towards zero. Without a phase word the stage is 3, the running programme, and
  // "heat" shows that case does not matter.
  struct Case {
    const char* line;
    ULONG stage;
    std::vector<LONG> first, second, third;
  } cases[] = {
      {"10:42:07,121.5,0.2,0.2035,STERI.\n", 5, {1215}, {2}, {203}},
      {"10:42:07 121.5 0.2 0.2035\n", 3, {1215}, {2}, {203}},
      {"10:42:07 121.5 0.2 0.2035 heat\n", 4, {1215}, {2}, {203}},
      {"10:42:07,-3.75,0.0,1,EXHAUST\n", 6, {-37}, {0}, {1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Steriliser hg;
    hg.Feed(std::string(kHeader) + c.line);
    ASSERT_EQ(hg.Records(), 1u);
    EXPECT_EQ(hg.Stage(), c.stage);
    EXPECT_EQ(hg.Samples("Sensor01"), c.first);
    EXPECT_EQ(hg.Samples("Sensor02"), c.second);
    EXPECT_EQ(hg.Samples("Sensor03"), c.third);
  }
}

TEST(HmcHg, TheStatusLineEndsTheCycleCompletedOnlyOnSuccess) {
  // Stage 1 is a completed cycle and 2 a cancelled one. Case is ignored for the decision only: the
  // result keeps the spelling of the printout. An empty status counts as cancelled.
  struct Case {
    const char* line;
    ULONG stage;
    const char* result;
  } cases[] = {{"Status: Success\n", 1, "Success"}, {"Status=SUCCESS\n", 1, "SUCCESS"},
               {"Status: FAILED\n", 2, "FAILED"},   {"Status:\n", 2, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Steriliser hg;
    hg.Feed(std::string(kHeader) + c.line);
    ASSERT_EQ(hg.Records(), 1u);
    // The end of a cycle leads back to connected, not to disconnected, so the next header can
    // start a cycle at once.
    EXPECT_EQ(hg.LinkState(), kLinkConnected);
    EXPECT_EQ(hg.Stage(), c.stage);
    EXPECT_EQ(hg.Text(format::process_data::kResult), c.result);
  }
}

TEST(HmcHg, ACycleEndsCancelledAfterAMinuteWithoutALine) {
  Steriliser hg;
  hg.Feed(std::string(kHeader) + "10:42:07,121.5,0.2,0.2035,STERI.\n");
  // 59000 ms stay below the limit of 60000; the 1001 ms that follow bring the silence to 60001 and
  // end the cycle.
  hg.Wait(59000);
  EXPECT_EQ(hg.LinkState(), kLinkRecording);
  hg.Wait(1001);
  EXPECT_EQ(hg.LinkState(), kLinkConnected);
  EXPECT_EQ(hg.Stage(), 2u);
  // An hour changes nothing because the connected state answers -1 as its time-out.
  hg.Wait(3600000);
  EXPECT_EQ(hg.LinkState(), kLinkConnected) << "connected never times out";
}

}  // namespace
}  // namespace kelo::parsers::hmc
