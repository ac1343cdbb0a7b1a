// A parser family made from its identity row and a two-row expression table
// alone: its module registers the class as the row says, and the class,
// created through the registry, writes the printout's cycle as a record
// however the printout is cut. The meanings of the table's rows, line by
// line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/contracts/parser_interfaces.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/tests/two_row_printout/two_row_printout_family.h"
#include "platform/com/class_factory.h"

namespace kelo::parsers::shell {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::parsers::regex::testing::FeedData;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::ReadFixture;
using two_row::TwoRowPrintoutFamily;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/shell/tests/two_row_printout/tests/";

// Hands back an empty pointer when creation fails, since EXPECT_EQ records the failure and goes
// on, so a caller must check before it uses the result. It also serves GoldenCase as the factory
// of its parsers.
CComPtr<IParser> CreateRegistered() {
  CComPtr<IParser> parser;
  EXPECT_EQ(kelo::com::CreateInstance(*TwoRowPrintoutFamily::kRow.identity.clsid, parser), S_OK);
  return parser;
}

TEST(ParserShell, TheModuleRegistersTheClassOfTheRow) {
  CLSID by_prog_id{};
  // The lookup goes by the ProgID without the trailing ".1", so the version-independent name must
  // be registered too.
  ASSERT_EQ(CLSIDFromProgID(u"Throwaway.Kelo.Parser.TwoRow.Printout", &by_prog_id), S_OK);
  EXPECT_EQ(by_prog_id, two_row::CLSID_ComParserTwoRowPrintout);
  CComPtr<IParser> parser = CreateRegistered();
  ASSERT_TRUE(parser);
  // A successful query hands over a reference, which this pointer releases when the test ends.
  CComPtr<IUnknown> own;
  EXPECT_EQ(parser->QueryInterface(two_row::IID_IParserTwoRowPrintout, reinterpret_cast<void**>(&own)), S_OK);
}

TEST(ParserShell, TheRegisteredClassWritesTheCycleHoweverThePrintoutIsCut) {
  GoldenCase printout{CreateRegistered, ReadFixture(kFolder + "fixtures/cycle.txt"), kFolder + "golden/cycle.dump"};
  printout.tick_ms = 0;
  std::string record = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(printout);
  // A printed line that neither row of the table names still reaches the record, while text
  // following the end of the cycle does not.
  EXPECT_NE(record.find(kelo::parsers::testing::DumpedText("Hold 3 min")), std::string::npos);
  EXPECT_EQ(record.find(kelo::parsers::testing::DumpedText("after the cycle")), std::string::npos);
}

TEST(ParserShell, EachMeaningOfATableRowGivesItsTokens) {
  // Where a row has a group, the group supplies the token's value without the blanks in front of
  // it: "SERIAL: 4711" gives 4711.
  static constexpr TableRow kRows[] = {
      {"\\s*START\\s*\\n", kStartsCycle},          {"\\s*OK\\s*\\n", kEndsSucceeded},
      {"\\s*FAULT\\s*\\n", kEndsFailed},           {"\\s*PROGRAM:\\s*([^\\n]*)\\n", kProgramName},
      {"\\s*SERIAL:\\s*([^\\n]*)\\n", kDeviceId},  {"\\s*BATCH:\\s*([^\\n]*)\\n", kCycleCounter},
      {"\\s*(\\(.*)\\n", kText},
  };
  CManagedObjectPtr<CTableLines> lines = MakeManaged<CTableLines>(kRows, CParseDataCharExt::kModeNone);
  // Each row, and the line that no row names.
  EXPECT_EQ(lines->GetExpressionCount(), std::size(kRows) + 1);
  // Tokens are written as number=value in the order they arrive. The start row closes whatever ran
  // before it opens a cycle and puts its text last; the end rows put their text first, so the
  // closing line still belongs to the cycle. The blank PROGRAM line leaves its group empty and
  // gives text alone, no empty program name.
  const std::vector<Step> steps = {
      {"START\n", {"6=false", "0=false", "0=true", "6=false", "12=START"}},
      {"PROGRAM: 134 Universal\n", {"3=134 Universal", "12=PROGRAM: 134 Universal"}},
      {"SERIAL: 4711\n", {"1=4711", "12=SERIAL: 4711"}},
      {"BATCH: 12\n", {"2=12", "12=BATCH: 12"}},
      {"PROGRAM:   \n", {"12=PROGRAM:"}},
      {"(captured but only text)\n", {"12=(captured but only text)"}},
      {"anything else\n", {"12=anything else"}},
      {"OK\n", {"12=OK", "6=true", "0=false"}},
      {"FAULT\n", {"12=FAULT", "6=false", "0=false"}},
  };
  // The steps share one object and run in this order; a mismatch names its line and the remaining
  // steps still run.
  for (const Step& step : steps) EXPECT_EQ(FeedData(*lines, step.line), step.tokens) << step.line;
}

}  // namespace
}  // namespace kelo::parsers::shell
