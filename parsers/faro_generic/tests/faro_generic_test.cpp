// The Faro printer text on the test host: the golden record of a printout
// however it is cut, the keywords as words of their own, the program from
// the lines after the serial number, printouts back to back and the
// time-outs under a frozen clock.
#include <gtest/gtest.h>

#include <string>

#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/faro_generic/faro_generic_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::faro {
namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::testing::DumpedText;

const std::string kTests = KELO_SOURCE_DIR "/parsers/faro_generic/tests/";

CComPtr<IParser> Make() { return kelo::parsers::regex::testing::MakeParser<shell::ParserObject<FaroGenericFamily>>(); }

GoldenCase Printout() { return kelo::parsers::stream::testing::GoldenPrintout(Make, kTests, "printout"); }

class Steriliser : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  Steriliser() : CParserOnHost(Make(), {}) {}
};

constexpr const char* kMaker = "FARO Autoclave\n";

TEST(FaroGeneric, APrintoutGivesTheGoldenRecordHoweverItIsCut) {
  const std::string record = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(Printout());
  EXPECT_NE(record.find(DumpedText("Universal\n\nCycle nr. 0815\nTemp. 134.2 C\n")), std::string::npos)
      << "lines as printed, the empty one and the tab's blank included";
}

TEST(FaroGeneric, NulBytesAndAnEndlessLineLeaveTheRecord) {
  kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords(Printout());
}

TEST(FaroGeneric, APrintoutCutOffEndsCancelledWithWhatCame) {
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(Printout(), 3600001);
}

TEST(FaroGeneric, TheClosingLineEndsTheCycle) {
  struct Case {
    const char* line;
    bool ended;
    ULONG stage;
  } cases[] = {
      {"Cycle ok\n", true, 1},   {"OK.\n", true, 1},         {"Stock: ok\n", true, 1},
      {"RESET\n", true, 2},      {"LOOK AT DOOR\n", false, 3}, {"Booking\n", false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Steriliser faro;
    faro.Feed(std::string(kMaker) + c.line);
    ASSERT_EQ(faro.Records(), 1u);
    EXPECT_EQ(faro.LinkState(), c.ended ? kLinkConnected : kLinkRecording);
    EXPECT_EQ(faro.Stage(), c.stage);
  }
}

// "sn" counts as a word only; the whole line is the serial number, and the
// lines after it, up to the next recognised one, the program.
TEST(FaroGeneric, TheSerialLineAndTheProgramFollowingIt) {
  Steriliser faro;
  faro.Feed(std::string(kMaker) + "Unsnapped seal\nSN: 12-34\n  Prog 3  \n\nHelix\nCycle nr. 0815\nAfter\n");
  ASSERT_EQ(faro.Records(), 1u);
  EXPECT_EQ(faro.Text(format::information::kDeviceId, Section::Information), "SN: 12-34");
  EXPECT_EQ(faro.Text(format::process_data::kProgramName), "Prog 3 Helix");
  EXPECT_EQ(format::Read(faro.Section(Section::Information), format::information::kCycleCounter), 815u);
}

TEST(FaroGeneric, PrintoutsBackToBackGiveARecordEach) {
  Steriliser faro;
  faro.Feed(std::string(kMaker) + "SN 1\n" + kMaker + "SN 2\nok\n");
  ASSERT_EQ(faro.Records(), 2u);
  EXPECT_EQ(faro.Stage(), 1u);
  EXPECT_EQ(faro.Text(format::information::kDeviceId, Section::Information), "SN 2");
  EXPECT_EQ(format::Read(faro.Host().Records()[0].GetStorage(format::SectionClass(Section::Device))
                             .GetStorage(format::SectionClass(Section::ProcessData)),
                         format::process_data::kStage),
            2u)
      << "the printout that lost its closing line";
  const std::string second = faro.Dump();
  EXPECT_NE(second.find(DumpedText("FARO Autoclave\nSN 2\nok\n")), std::string::npos) << "the maker line starts it";
}

TEST(FaroGeneric, TimeOutsCountFromTheLastLine) {
  Steriliser faro;
  faro.Feed(kMaker);
  faro.Wait(3599000);
  EXPECT_EQ(faro.LinkState(), kLinkRecording);
  faro.Wait(1001);
  EXPECT_EQ(faro.LinkState(), kLinkConnected);
  EXPECT_EQ(faro.Stage(), 2u);
  faro.Wait(600001);
  EXPECT_EQ(faro.LinkState(), kLinkDisconnected);
}

}  // namespace
}  // namespace kelo::parsers::faro
