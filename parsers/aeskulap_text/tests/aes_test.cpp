// The Aesculap printer-text parser on the test host: the golden record of
// a printout however it is cut, the line types and their values, and how
// the program's closing phase and the phases' verdicts end a cycle.
#include <gtest/gtest.h>

#include <string>

#include "parsers/shell/shell_parser_object.h"
#include "parsers/aeskulap_text/states_aes.h"
#include "parsers/aeskulap_text/token_aes.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/stream/testing/golden_printout.h"
#include "parsers/stream/testing/printout_session.h"

namespace kelo::parsers::aes {
namespace {

using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::stream::testing::kNoValue;
using kelo::parsers::stream::testing::ValueText;
using Printer = kelo::parsers::stream::testing::CPrintoutSession;

const std::string kTests = KELO_SOURCE_DIR "/parsers/aeskulap_text/tests/";
const std::string kHeader = "VACUMAX 3\nDEVICE-ID.NO.: VX-1\n";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<AesFamily>>(); }

std::string BoolText(const CProcessValueMap& values, int key) {
  const VARIANT* value = values.Find(key);
  if (value == nullptr) return kNoValue;
  return value->vt == VT_BOOL && value->boolVal != VARIANT_FALSE ? "true" : "false";
}

// The times are the parser's: the clock stands still between the pieces.
TEST(AesculapText, APrintoutGivesTheGoldenRecordHoweverItIsCut) {
  const auto records = kelo::parsers::stream::testing::ExpectGoldenPrintout(
      {.factory = Make, .fixture = ReadFixture(kTests + "fixtures/printout.txt"),
       .golden_path = kTests + "golden/printout.dump", .tick_ms = 0});
  ASSERT_EQ(records.size(), 1u);
  // The printer's own "a" with diaeresis reaches the text in code page 1252.
  EXPECT_NE(records[0].find(DumpedText("Ger\xE4te-Id.Nr.:  VX-0815\n")), std::string::npos);

  Printer printer(Make);
  printer.Print(ReadFixture(kTests + "fixtures/printout.txt"));
  ASSERT_EQ(printer.RecordCount(), 1u);
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(printer.DeviceId(), "VX-0815");
  EXPECT_EQ(printer.CycleCounter(), 4711u);
  EXPECT_EQ(printer.ProgramName(), "Universal 134");
  EXPECT_EQ(printer.Stage(), 1u);
}

TEST(AesculapText, KeywordsDecideALinesTypeAndItsFieldTheValue) {
  struct Case {
    const char* line;
    LineType type;
    ValueKey key;
    const char* value;
  } cases[] = {
      {"NR. ID.D'APPARE. 123\n", kLineDeviceId, kDeviceId, "123"},
      {"NO. DE SERIE: AB 12\n", kLineDeviceId, kDeviceId, "AB 12"},
      {"CYCLE-NO.: 0042\n", kLineChargeNumber, kChargeNumber, "42"},
      // A number with a blank inside is not read as another number.
      {"Chargen-Nr.: 12 34\n", kLineChargeNumber, kChargeNumber, kNoValue},
      {"PROGRAMMA: Rapido\n", kLineProgram, kProgramName, "Rapido"},
      {"STERIMAX Programm: 134\n", kLineDeviceName, kProgramName, kNoValue},
      {"PHASE DE SECHAGE: 10 min\n", kLineDrying, kPhasePassed, kNoValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTokenPtr token = Recognise(c.line, static_cast<unsigned>(std::string(c.line).size()));
    ASSERT_TRUE(token);
    const auto& info = static_cast<CTokenAesInfo&>(*token);
    EXPECT_EQ(info.GetLineType(), c.type);
    EXPECT_EQ(ValueText(info.Values(), c.key, "%Y-%m-%d"), c.value);
  }
}

// The comparisons are exact: "NOT O.K." is a failure although it holds
// "O.K.".
TEST(AesculapText, VerdictWordsAreComparedWhole) {
  struct Case {
    const char* line;
    int key;
    const char* value;
  } cases[] = {
      {"Vakuumtrocknung: ja\n", kVacuumDrying, "true"},
      {"VACUUMDRYING: NO\n", kVacuumDrying, "false"},
      {"ECHAGE A VIDE:\n", kVacuumDrying, kNoValue},
      {"STERILIZATION: o.k.\n", kPhasePassed, "true"},
      {"STERILIZATION: NOT O.K.\n", kPhasePassed, "false"},
      {"Vakuumtest       O.K.\n", kPhasePassed, "true"},
      {"Ausgleichsphase  NICHT ERFOLGT\n", kPhasePassed, kNoValue},
      {"Ausgleichsphase : NICHT ERFOLGT\n", kPhasePassed, "false"},
      {"ESPULS. D.'ARIA: NON AVVENUTA\n", kPhasePassed, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTokenPtr token = Recognise(c.line, static_cast<unsigned>(std::string(c.line).size()));
    ASSERT_TRUE(token);
    EXPECT_EQ(BoolText(static_cast<CTokenAesInfo&>(*token).Values(), c.key), c.value);
  }
}

TEST(AesculapText, TheClosingPhaseAndFailedPhasesEndTheCycle) {
  struct Case {
    const char* name;
    std::string lines;
    bool ended;
    ULONG stage;
  } cases[] = {
      {"drying closes", "STERILISATION: O.K.\nNACHTROCKNUNG: O.K.\n", true, 1},
      {"drying not yet", "STERILISATION: O.K.\n", false, 0},
      {"without drying", "Vakuumtrocknung: NEIN\nSTERILISATION: O.K.\n", true, 1},
      {"vacuum test closes", "Vakuumtrocknung:\nNACHTROCKNUNG: O.K.\nVakuumtest O.K.\n", true, 1},
      {"failed air removal", "LUFTAUSTREIBUNG: NICHT ERFOLGT\nSTERILISATION: O.K.\n", true, 1},
      {"failed drying", "NACHTROCKNUNG: ABGEBROCHEN\n", true, 2},
      {"failed sterilisation", "STERILISATION: NOT O.K.\n", true, 2},
      {"no verdict", "Ausgleichsphase   2 min\n", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Printer printer(Make);
    printer.Print(kHeader + c.lines);
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.Host().GetLinkState(), c.ended ? kLinkConnected : kLinkRecording);
    if (c.ended) {
      EXPECT_EQ(printer.Stage(), c.stage);
    }
  }
}

// Twenty minutes without a line end a cycle as aborted, whatever its
// phases said; a request does not end it.
TEST(AesculapText, SilenceEndsTheCycleAsAborted) {
  Printer printer(Make);
  printer.Print(kHeader + "STERILISATION: O.K.\n");
  EXPECT_EQ(printer.Host().RequestEnd(), S_OK);
  printer.Host().Clock().Advance(kTimeoutMs);
  printer.Host().Tick();
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording);
  printer.Host().Clock().Advance(1);
  printer.Host().Tick();
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
  ASSERT_EQ(printer.RecordCount(), 1u);
  EXPECT_EQ(printer.Stage(), 2u);
  // The times are the parser's: the cycle ran for the twenty minutes.
  EXPECT_GT(printer.End(), printer.Start());
}

TEST(AesculapText, GarbageBeforeAPrintoutLeavesItsRecordWhole) {
  kelo::parsers::stream::testing::ExpectGarbageLeavesThePrintoutWhole(Make,
                                                                      ReadFixture(kTests + "fixtures/printout.txt"));
}

}  // namespace
}  // namespace kelo::parsers::aes
