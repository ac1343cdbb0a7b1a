// The Satelec printer-text parser on the test host: the golden record of a
// printout however it is cut, the 40-character lines, the line types and
// their values, and where a cycle ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/satelec_text/parse_data_sax.h"
#include "parsers/satelec_text/states_sax.h"
#include "parsers/satelec_text/token_sax.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_printout.h"
#include "parsers/stream/testing/printout_session.h"

namespace kelo::parsers::sax {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::stream::testing::kNoValue;
using kelo::parsers::stream::testing::ValueText;
using Printer = kelo::parsers::stream::testing::CPrintoutSession;

const std::string kTests = KELO_SOURCE_DIR "/parsers/satelec_text/tests/";
const std::string kSeparator(40, '-');

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<SaxFamily>>(); }

// The times are the parser's: the clock stands still between the pieces.
TEST(SatelecText, APrintoutGivesTheGoldenRecordHoweverItIsCut) {
  const auto records = kelo::parsers::stream::testing::ExpectGoldenPrintout(
      {.factory = Make, .fixture = ReadFixture(kTests + "fixtures/printout.txt"),
       .golden_path = kTests + "golden/printout.dump", .tick_ms = 0});
  ASSERT_EQ(records.size(), 1u);
  // The printer's "@" is its degree sign; the closing hyphen line is the
  // last line of the record.
  EXPECT_NE(records[0].find(DumpedText("PROGRAMM: 134\xB0" "C PRION\n")), std::string::npos);
  EXPECT_NE(records[0].find(DumpedText("00:45\n" + kSeparator + "\n")), std::string::npos);

  Printer printer(Make);
  printer.Print(ReadFixture(kTests + "fixtures/printout.txt"));
  ASSERT_EQ(printer.RecordCount(), 1u);
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(printer.DeviceId(), "SX-204");
  EXPECT_EQ(printer.CycleCounter(), 1234u);
  EXPECT_EQ(printer.ProgramName(), "134\xB0" "C PRION");
  EXPECT_EQ(printer.Stage(), 1u);
}

// The units the parse data cuts, as the printer's 40 columns make them.
std::vector<std::string> Units(const std::string& input) {
  class CUnits : public CParseDataSax {
   public:
    std::vector<std::string> units;

   protected:
    CTokenPtr MakeToken(const char* data, unsigned length) override {
      units.emplace_back(data, length);
      return CParseDataSax::MakeToken(data, length);
    }
  };
  CManagedObjectPtr<CUnits> data(new CUnits());
  data->Append(reinterpret_cast<const BYTE*>(input.data()), static_cast<unsigned>(input.size()));
  while (data->NextToken(nullptr)) {
  }
  return data->units;
}

TEST(SatelecText, LinesAreCutAfterTheirFortiethCharacter) {
  const std::string fifty(50, 'x');
  EXPECT_EQ(Units(fifty), (std::vector<std::string>{std::string(40, 'x') + "\n"}));
  EXPECT_EQ(Units(fifty + "\n"), (std::vector<std::string>{std::string(40, 'x') + "\n", std::string(10, 'x') + "\n"}));
  EXPECT_EQ(Units(kSeparator + "\nA\n"), (std::vector<std::string>{kSeparator + "\n", "\n", "A\n"}));
  EXPECT_EQ(Units(std::string(39, 'y') + "\n"), (std::vector<std::string>{std::string(39, 'y') + "\n"}));
}

TEST(SatelecText, KeywordsDecideALinesTypeAndItsFieldsTheValue) {
  struct Case {
    const char* line;
    LineType type;
    ValueKey key;
    const char* value;
  } cases[] = {
      {"ZYKLUS NR. :: 1234\n", kLineCycleNumber, kCycleNumber, "1234"},
      {"ZYKLUS NR. ::\n", kLineCycleNumber, kCycleNumber, kNoValue},
      {"S/N:  A 17  \n", kLineSerial, kSerialNumber, "A 17"},
      {"Programm: Schnell\n", kLineProgram, kProgramName, "Schnell"},
      {"korrekter test\n", kLineCorrect, kProgramName, kNoValue},
      {"VERLUST: 0.1 BAR\n", kLineClosing, kProgramName, kNoValue},
      {"FEHLERHAFTER ZYKLUS\n", kLineClosing, kProgramName, kNoValue},
      {"\n", kLineOther, kProgramName, kNoValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTokenPtr token = Recognise(c.line, static_cast<unsigned>(std::string(c.line).size()));
    ASSERT_TRUE(token);
    const auto& info = static_cast<CTokenSaxInfo&>(*token);
    EXPECT_EQ(info.GetLineType(), c.type);
    EXPECT_EQ(ValueText(info.Values(), c.key, "%Y-%m-%d"), c.value);
  }
}

// After a fault, loss or total-time line the next hyphen or unrecognised
// line ends the cycle; the empty line after a line of exactly 40
// characters is such a line.
TEST(SatelecText, TheLineAfterAClosingLineEndsTheCycle) {
  struct Case {
    const char* name;
    std::string lines;
    bool ended;
    ULONG stage;
  } cases[] = {
      {"correct", "KORREKTER ZYKLUS\nGES. ZYKLUSZEIT: 00:45\n" + kSeparator + "\n", true, 1},
      {"fault", "FEHLERHAFTER ZYKLUS\nVERLUST: 0.2 BAR\nDRUCK ZU HOCH\n", true, 2},
      {"forty wide", "GES. ZYKLUSZEIT: 00:45" + std::string(18, ' ') + "\n", true, 0},
      {"not yet", "GES. ZYKLUSZEIT: 00:45\n", false, 0},
      {"before any closing line", "DRUCK ZU HOCH\n" + kSeparator + "\n", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Printer printer(Make);
    printer.Print(kSeparator + "\n" + c.lines);
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.Host().GetLinkState(), c.ended ? kLinkConnected : kLinkRecording);
    if (c.stage != 0) {
      EXPECT_EQ(printer.Stage(), c.stage);
    }
  }
  // The hyphen line that ends a cycle does not start the next: the one
  // after it does.
  Printer printer(Make);
  printer.Print(kSeparator + "\nGES. ZYKLUSZEIT: 00:45\n" + kSeparator + "\n");
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
  printer.Print(kSeparator + "\n");
  EXPECT_EQ(printer.RecordCount(), 2u);
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording);
}

TEST(SatelecText, SilenceEndsTheCycleAsAborted) {
  Printer printer(Make);
  printer.Print(kSeparator + "\nS/N: 1\n");
  EXPECT_EQ(printer.Host().RequestEnd(), S_OK);
  printer.Host().Clock().Advance(kTimeoutMs);
  printer.Host().Tick();
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording);
  printer.Host().Clock().Advance(1);
  printer.Host().Tick();
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
  ASSERT_EQ(printer.RecordCount(), 1u);
  EXPECT_EQ(printer.Stage(), 2u);
}

TEST(SatelecText, GarbageBeforeAPrintoutLeavesItsRecordWhole) {
  kelo::parsers::stream::testing::ExpectGarbageLeavesThePrintoutWhole(Make,
                                                                      ReadFixture(kTests + "fixtures/printout.txt"));
}

}  // namespace
}  // namespace kelo::parsers::sax
