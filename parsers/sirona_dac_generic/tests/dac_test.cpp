// The Sirona DAC printer-text parser on the test host: the golden record
// of a printout however it is cut, the line types and their values, and
// the ways a cycle ends (empty line or next header after the result, a
// "Cycle end" line with OK, a request, the time-outs).
#include <gtest/gtest.h>

#include <string>

#include "parsers/framework/parser_ids.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/sirona_dac_generic/states_dac.h"
#include "parsers/sirona_dac_generic/token_dac.h"
#include "parsers/stream/testing/golden_printout.h"
#include "parsers/stream/testing/printout_session.h"

namespace kelo::parsers::dac {
namespace {

using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kTests = KELO_SOURCE_DIR "/parsers/sirona_dac_generic/tests/";

// The parser is built here from DacFamily through the shell's ParserObject, so the tests exercise
// the states and tokens but not CComParserDacGeneric.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<DacFamily>>(); }

using Printer = kelo::parsers::stream::testing::CPrintoutSession;
using kelo::parsers::stream::testing::kNoValue;
using kelo::parsers::stream::testing::ValueText;

// The golden comparison covers the whole record; the second run prints the same fixture in one
// piece and checks the single values, so that a failure shows which one went wrong.
TEST(SironaDac, APrintoutGivesTheGoldenRecordHoweverItIsCut) {
  const auto records = kelo::parsers::stream::testing::ExpectGoldenPrintout(
      {.factory = Make, .fixture = ReadFixture(kTests + "fixtures/printout.txt"),
       .golden_path = kTests + "golden/printout.dump"});
  ASSERT_EQ(records.size(), 1u);
  // The literal is split after \xE4 because "c" and "e" are hexadecimal digits too: unsplit, the
  // escape would swallow them. The byte is the a-umlaut of code page 1252.
  EXPECT_NE(records[0].find(DumpedText("Program: Handst\xE4" "cke\n")), std::string::npos);

  Printer printer(Make);
  printer.Print(ReadFixture(kTests + "fixtures/printout.txt"));
  ASSERT_EQ(printer.RecordCount(), 1u);
  EXPECT_EQ(printer.DeviceId(), "12345");
  EXPECT_EQ(printer.CycleCounter(), 789u);
  EXPECT_EQ(printer.ProgramName(), "Handst\xE4" "cke");
  EXPECT_EQ(printer.Start(), "2008-12-24 09:15:30");
  EXPECT_EQ(printer.End(), "2008-12-24 09:26:40");
  // Stage 1 is what a succeeded cycle ends with; a failed one ends with 2, as the test of the two
  // headers shows.
  EXPECT_EQ(printer.Stage(), 1u);
  EXPECT_EQ(printer.Result(), "OK");
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
}

// Each row checks one line's type and one value under one key, so a line with several values, such
// as "Cycle end", takes several rows. A known type with no value is a valid outcome: "Cycle no:
// 123" followed by blanks is still a cycle number line, but nothing stands after its last blank.
TEST(SironaDac, KeywordsInTheirOrderAndThenColumnsDecideALinesTypeAndValue) {
  struct Case {
    const char* line;
    int type;  // 0: no known line
    int key;
    const char* value;  // nullptr: no value under the key
  } cases[] = {
      {"Cycle no: 123\n", kLineCycleNumber, kCycleNumber, "123"},
      {"Cycle no: 123  \n", kLineCycleNumber, kCycleNumber, nullptr},
      {"Serial 4711 Date 01-02-03\n", kLineSerial, kSerialNumber, "4711 Date 01-02-03"},
      {"Serien Nr:\n", kLineSerial, kSerialNumber, nullptr},
      {"Last C&C Date 01-02-03\n", 0, 0, nullptr},
      {"Date 01-02-03\n", kLineDateMonthFirst, kLineDateMonthFirst, "2003-01-02"},
      {"Date(d-m-y) 01-02-03\n", kLineDateDayFirst, kLineDateDayFirst, "2003-02-01"},
      {"Zeit(H-M-S) 12.34.56\n", kLineTimeOfDay, kLineTimeOfDay, "12:34:56"},
      {"Programme: Universel 134\n", kLineProgram, kProgramName, "Universel 134"},
      {"  1,  2.30 bar,12.40.05,x\n", 0, 0, nullptr},
      {"Vacuum pulse 1      ,12.40.05,end\n", kLineRowCommas, kLineRowCommas, "12:40:05"},
      {"Puls               12:40:05 0.2 bar\n", kLineRowTime, kLineRowTime, "12:40:05"},
      {"12:40:05\n", kLineRowTimeFirst, kLineRowTimeFirst, "12:40:05"},
      {"Cycle end          09:26:40 ok\n", kLineCycleEnd, kEndedWell, "1"},
      {"Cycle end          09:26:40 Error 12\n", kLineCycleEnd, kEndedWell, "0"},
      {"Cycle end          09:26:40 Error 12\n", kLineCycleEnd, kClosingText, "Error 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTokenPtr token = Recognise(c.line, static_cast<unsigned>(std::string(c.line).size()));
    // Recognise must give no token at all here; the plain line token is made only later, in
    // CParseDataDac::MakeToken.
    if (c.type == 0) {
      EXPECT_FALSE(token);
      continue;
    }
    ASSERT_TRUE(token);
    const auto& info = static_cast<CTokenDacInfo&>(*token);
    EXPECT_EQ(info.GetLineType(), c.type);
    // Relies on the numbering of the line types: the date types must not lie above
    // kLineDateDayFirst, and the types that carry a time must lie above it.
    const char* date_format = c.type <= kLineDateDayFirst ? "%Y-%m-%d" : "%H:%M:%S";
    EXPECT_EQ(ValueText(info.Values(), c.key, date_format), c.value != nullptr ? c.value : kNoValue);
  }
}

// The shortest useful start of a cycle: the header starts it, the date is read month first as
// 2008-12-24, and the time line writes the start. It holds no result, so each test adds its own
// ending.
const std::string kHeader = "DAC Universal\nSerial: 1\nDate 12-24-08\nTime 10.00.00\n";

TEST(SironaDac, AfterTheResultAnEmptyLineOrTheNextHeaderEndsTheCycle) {
  {
    Printer printer(Make);
    printer.Print(kHeader + "\n" + "Cycle parameters met\n");
    // The empty line came while kResultSeen was still clear, so OnOtherLine let the cycle run on,
    // and the result line alone does not end it either.
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording) << "an empty line before the result is text";
    // Blanks only, to show that the line is trimmed before it is tested for being empty.
    printer.Print("   \n");
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.Stage(), 1u);
    EXPECT_EQ(printer.Result(), "Cycle parameters met");
  }
  {
    Printer printer(Make);
    // The second header does two things: it finishes the failed cycle and, as its token is kept,
    // starts the next one. Hence two records, with the second still recording.
    printer.Print(kHeader + "Sterilization failed\n" + kHeader);
    ASSERT_EQ(printer.RecordCount(), 2u);
    EXPECT_EQ(printer.Stage(0), 2u);
    EXPECT_EQ(printer.Result(0), "Sterilization failed");
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording);
    // The header is the first line of the next record, and only of it.
    const std::string first = printer.Dump(0);
    const std::string second = printer.Dump(1);
    // Guards the check in OnLine that keeps the next header out of the finished record's text.
    EXPECT_EQ(first.find(DumpedText("failed\nDAC")), std::string::npos);
    EXPECT_NE(second.find(DumpedText("DAC Universal\nSerial: 1\n")), std::string::npos);
  }
}

// "Door open" becomes the result for the time being and 10:20:00 an end mark, but the cycle runs
// on. The German closing line with OK then replaces both, which is why the end is 10:30:00 and the
// result "OK".
TEST(SironaDac, ACycleEndLineEndsTheCycleOnlyWithOk) {
  Printer printer(Make);
  printer.Print(kHeader + "Cycle end          10:20:00 Door open\n");
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording);
  printer.Print("Zyklusende         10:30:00 OK\n");
  ASSERT_EQ(printer.RecordCount(), 1u);
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(printer.Stage(), 1u);
  EXPECT_EQ(printer.End(), "2008-12-24 10:30:00");
  EXPECT_EQ(printer.Result(), "OK");
}

// The cases cover a request, the long time-out without a result and the short one after a result
// line. Each cycle has an "End Time" line, so the end must come from the print and not from the
// moment the cycle was closed.
TEST(SironaDac, ARequestOrTheTimeOutEndsACycle) {
  struct Case {
    const char* lines;
    ULONGLONG wait_ms;  // 0: a request to end
  } cases[] = {
      {"", 0},
      {"", kTimeoutMs + 1},
      {"Cycle parameters met\n", kTimeoutAfterResultMs + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait_ms);
    Printer printer(Make);
    printer.Print(kHeader + "End Time 10.40.00\n" + c.lines);
    if (c.wait_ms == 0) {
      EXPECT_EQ(printer.Host().RequestEnd(), S_OK);
    } else {
      // Stops one millisecond short of the time-out and then steps one past it: with 60000 the
      // clock stands at 59999, still recording, and then at 60001.
      printer.Host().Clock().Advance(c.wait_ms - 2);
      printer.Host().Tick();
      EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording) << "not before the time-out";
      printer.Host().Clock().Advance(2);
      printer.Host().Tick();
    }
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.End(), "2008-12-24 10:40:00");
    // Without a result line the fall-back text that CreateProcess loaded from the string table
    // stays, here in the table's own French.
    EXPECT_EQ(printer.Result(), *c.lines != '\0' ? "Cycle parameters met" : "Inconnu");
  }
}

// Any line connects the parser, but only a header or serial line starts a cycle, so text ahead of
// the printout must not reach its record.
TEST(SironaDac, GarbageBeforeAPrintoutLeavesItsRecordWhole) {
  kelo::parsers::stream::testing::ExpectGarbageLeavesThePrintoutWhole(Make, ReadFixture(kTests + "fixtures/printout.txt"));
}

}  // namespace
}  // namespace kelo::parsers::dac
