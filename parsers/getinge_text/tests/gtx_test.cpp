// The Getinge printer-text parser on the test host: the golden record of a
// printout however it is cut, the line types and their values, and where a
// cycle ends.
#include <gtest/gtest.h>

#include <string>

#include "parsers/framework/parser_ids.h"
#include "parsers/getinge_text/states_gtx.h"
#include "parsers/getinge_text/token_gtx.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_printout.h"
#include "parsers/stream/testing/printout_session.h"

namespace kelo::parsers::gtx {
namespace {

using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::stream::testing::kNoValue;
using kelo::parsers::stream::testing::ValueText;
using Printer = kelo::parsers::stream::testing::CPrintoutSession;

const std::string kTests = KELO_SOURCE_DIR "/parsers/getinge_text/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<GtxFamily>>(); }

// The times are the parser's: the clock stands still between the pieces.
TEST(GetingeText, APrintoutGivesTheGoldenRecordHoweverItIsCut) {
  const auto records = kelo::parsers::stream::testing::ExpectGoldenPrintout(
      {.factory = Make, .fixture = ReadFixture(kTests + "fixtures/printout.txt"),
       .golden_path = kTests + "golden/printout.dump", .tick_ms = 0});
  ASSERT_EQ(records.size(), 1u);
  // Lines keep their carriage returns and empty lines; the printer's "u"
  // with diaeresis is 1252's; the line that ends the cycle is its last.
  EXPECT_NE(records[0].find(DumpedText("GE 123\r\n\r\nTemp")), std::string::npos);
  EXPECT_NE(records[0].find(DumpedText("gl\xFC" "ckt\r\n")), std::string::npos);
  EXPECT_NE(records[0].find(DumpedText("00:45:12\r\nEnde\r\n")), std::string::npos);

  Printer printer(Make);
  printer.Print(ReadFixture(kTests + "fixtures/printout.txt"));
  ASSERT_EQ(printer.RecordCount(), 1u);
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(printer.ProgramName(), "P3 Instrumente 134");
  EXPECT_EQ(printer.DeviceId(), "123");
  EXPECT_EQ(printer.Stage(), 1u);
}

TEST(GetingeText, KeywordsDecideALinesTypeAndItsTextTheValue) {
  struct Case {
    const char* line;
    LineType type;
    ValueKey key;
    const char* value;
  } cases[] = {
      {"  P6 Container\r\n", kLineProgram, kProgramLine, "P6 Container"},
      {"p1 klein\n", kLineProgram, kProgramLine, "p1 klein"},
      // A program number is a word of its own.
      {"STEP1 Vakuum\n", kLineOther, kProgramLine, kNoValue},
      {"TEMP1 134.0\n", kLineOther, kProgramLine, kNoValue},
      {"Machine ID: GE 123\n", kLineMachineId, kMachineId, "123"},
      {"Machine ID:  GE-7  \r\n", kLineMachineId, kMachineId, "GE-7"},
      {"Prozess zeit: 00:45:12\n", kLineProcessTime, kProgramLine, kNoValue},
      {"F-kode: 12\n", kLineFaultCode, kProgramLine, kNoValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTokenPtr token = Recognise(c.line, static_cast<unsigned>(std::string(c.line).size()));
    ASSERT_TRUE(token);
    const auto& info = static_cast<CTokenGtxInfo&>(*token);
    EXPECT_EQ(info.GetLineType(), c.type);
    EXPECT_EQ(ValueText(info.Values(), c.key, "%Y-%m-%d"), c.value);
  }
}

// Only an unrecognised line after the process-time or fault-code line ends
// the cycle; an empty line is unrecognised.
TEST(GetingeText, TheUnrecognisedLineAfterTheOutcomeEndsTheCycle) {
  struct Case {
    const char* name;
    const char* lines;
    bool ended;
    ULONG stage;
    const char* program;
  } cases[] = {
      {"completed", "Prozess zeit: 00:45:12\nEnde\n", true, 1, "P1 Kurz"},
      {"aborted", "F-kode: 12\n\n", true, 2, "P1 Kurz"},
      {"program line after", "Prozess zeit: 00:45:12\nP2 Lang\n", false, 0, ""},
      {"program line, then the end", "Prozess zeit: 00:45:12\nP2 Lang\nEnde\n", false, 0, ""},
      {"nothing yet", "Ende\n", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Printer printer(Make);
    printer.Print(std::string("P1 Kurz\n") + c.lines);
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.Host().GetLinkState(), c.ended ? kLinkConnected : kLinkRecording);
    if (c.ended) {
      EXPECT_EQ(printer.Stage(), c.stage);
      EXPECT_EQ(printer.ProgramName(), c.program);
    }
  }
}

// Silence ends a cycle with the outcome its last process-time or
// fault-code line set; a request does not end it.
TEST(GetingeText, SilenceEndsTheCycleWithTheOutcomeSoFar) {
  for (const char* outcome : {"Prozess zeit: 00:45:12\n", "F-kode: 3\n"}) {
    SCOPED_TRACE(outcome);
    Printer printer(Make);
    printer.Print(std::string("P1 Kurz\n") + outcome);
    EXPECT_EQ(printer.Host().RequestEnd(), S_OK);
    printer.Host().Clock().Advance(kTimeoutMs);
    printer.Host().Tick();
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording);
    printer.Host().Clock().Advance(1);
    printer.Host().Tick();
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.Stage(), *outcome == 'P' ? 1u : 2u);
  }
}

TEST(GetingeText, GarbageBeforeAPrintoutLeavesItsRecordWhole) {
  kelo::parsers::stream::testing::ExpectGarbageLeavesThePrintoutWhole(Make,
                                                                      ReadFixture(kTests + "fixtures/printout.txt"));
}

}  // namespace
}  // namespace kelo::parsers::gtx
