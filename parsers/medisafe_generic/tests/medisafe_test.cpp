// The MediSafe printer-text parser on the test host: the golden record of
// a printout however it is cut, the line types and their values, and where
// a cycle ends.
#include <gtest/gtest.h>

#include <string>

#include "parsers/framework/parser_ids.h"
#include "parsers/medisafe_generic/states_medisafe.h"
#include "parsers/medisafe_generic/token_medisafe.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_printout.h"
#include "parsers/stream/testing/printout_session.h"

namespace kelo::parsers::medisafe {
namespace {

using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::stream::testing::kNoValue;
using kelo::parsers::stream::testing::ValueText;
using Printer = kelo::parsers::stream::testing::CPrintoutSession;

// KELO_SOURCE_DIR must expand to a string literal, since it is joined to the path by literal
// concatenation.
const std::string kTests = KELO_SOURCE_DIR "/parsers/medisafe_generic/tests/";

// Builds the parser from MediSafeFamily, so the parse data, recording state and timeouts under
// test are the ones that struct names.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<MediSafeFamily>>(); }

// The times are the parser's: the clock stands still between the pieces.
TEST(MediSafe, APrintoutGivesTheGoldenRecordHoweverItIsCut) {
  const auto records = kelo::parsers::stream::testing::ExpectGoldenPrintout(
      {.factory = Make, .fixture = ReadFixture(kTests + "fixtures/printout.txt"),
       .golden_path = kTests + "golden/printout.dump", .tick_ms = 0});
  ASSERT_EQ(records.size(), 1u);
  // The closing line is the last line of the text; what follows it is not
  // recorded.
  EXPECT_NE(records[0].find(DumpedText("Cycle period 00:42\n")), std::string::npos);
  EXPECT_EQ(records[0].find(DumpedText("PRINTED")), std::string::npos);

  // A second run, printed through a session, checks the single values. The link is back to
  // connected because the period line has ended the cycle, and stage 1 is the completed one.
  Printer printer(Make);
  printer.Print(ReadFixture(kTests + "fixtures/printout.txt"));
  ASSERT_EQ(printer.RecordCount(), 1u);
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(printer.DeviceId(), "4711");
  EXPECT_EQ(printer.CycleCounter(), 123u);
  EXPECT_EQ(printer.ProgramName(), "PROGRAM");
  EXPECT_EQ(printer.Stage(), 1u);
}

TEST(MediSafe, KeywordsDecideALinesTypeAndItsFieldsTheValue) {
  // Each row gives a line, its expected type, and the value expected under one key. "Washer ID:"
  // with a single blank misses the label, which has two, and falls to kLineOther. "Zyklus  Nr:
  // zwei" still gets its type from the label, but "zwei" is no number, so no value is set.
  struct Case {
    const char* line;
    LineType type;
    ValueKey key;
    const char* value;
  } cases[] = {
      {"Washer  ID: 4711\n", kLineWasherNumber, kWasherNumber, "4711"},
      {"Washer ID: 4711\n", kLineOther, kWasherNumber, kNoValue},
      {"Cycle   No: 123\n", kLineCycleNumber, kCycleNumber, "123"},
      {"Zyklus  Nr: zwei\n", kLineCycleNumber, kCycleNumber, kNoValue},
      {"Cycle start   PROGRAM 1\n", kLineCycleStart, kProgram, "PROGRAM"},
      // The program follows the cycle-start words wherever they stand.
      {"  Zyklus Start Instrumente\n", kLineCycleStart, kProgram, "Instrumente"},
      {"10:15 Depart Cycle  RAPIDE\n", kLineCycleStart, kProgram, "RAPIDE"},
      {"Inicio ciclo\n", kLineCycleStart, kProgram, kNoValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTokenPtr token = Recognise(c.line, static_cast<unsigned>(std::string(c.line).size()));
    ASSERT_TRUE(token);
    // The downcast holds because Recognise makes no other token class.
    const auto& info = static_cast<CTokenMediSafeInfo&>(*token);
    EXPECT_EQ(info.GetLineType(), c.type);
    EXPECT_EQ(ValueText(info.Values(), c.key, "%Y-%m-%d"), c.value);
  }
}

TEST(MediSafe, TheCyclePeriodOrAnAbortEndsTheCycle) {
  struct Case {
    const char* lines;
    ULONG stage;
  } cases[] = {
      {"Zyklusdauer 00:42\n", 1},
      {"PROGRAM ABORTED\n", 2},
      {"PROG INTERROMPU\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Printer printer(Make);
    // The second washer line shows that the first cycle really ended. Had it still been recording,
    // "8" would just have overwritten the device of the first record and the count would be 1, not
    // 2.
    printer.Print(std::string("Geraet  Nr: 7\n") + c.lines + "Geraet  Nr: 8\n");
    ASSERT_EQ(printer.RecordCount(), 2u);
    EXPECT_EQ(printer.Stage(0), c.stage);
    EXPECT_EQ(printer.DeviceId(1), "8");
    // The second cycle has no closing line, so the parser is still recording it.
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording);
  }
}

TEST(MediSafe, SilenceEndsTheCycleAsAborted) {
  Printer printer(Make);
  printer.Print("ID Machine: 1\nCycle start X\n");
  // The request is accepted, yet the checks below still find the parser recording; it takes the
  // timeout to close this cycle.
  EXPECT_EQ(printer.Host().RequestEnd(), S_OK);
  // Pins the boundary: after exactly 2700000 ms of silence a tick leaves the cycle open, and one
  // more millisecond lets the next tick end it.
  printer.Host().Clock().Advance(kTimeoutMs);
  printer.Host().Tick();
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording);
  printer.Host().Clock().Advance(1);
  printer.Host().Tick();
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
  ASSERT_EQ(printer.RecordCount(), 1u);
  // The same stage that an abort line gives.
  EXPECT_EQ(printer.Stage(), 2u);
}

TEST(MediSafe, GarbageBeforeAPrintoutLeavesItsRecordWhole) {
  kelo::parsers::stream::testing::ExpectGarbageLeavesThePrintoutWhole(Make,
                                                                      ReadFixture(kTests + "fixtures/printout.txt"));
}

}  // namespace
}  // namespace kelo::parsers::medisafe
