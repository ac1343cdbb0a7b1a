// The Melag printer-text parser on the test host: the golden record of a
// printout however it is cut, the line kinds and their values, where a
// printout ends (closing line, request, time-out) and its verdict.
#include <gtest/gtest.h>

#include <string>

#include "parsers/framework/parser_ids.h"
#include "parsers/melag_text/states_mex.h"
#include "parsers/melag_text/token_mex.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_printout.h"
#include "parsers/stream/testing/printout_session.h"

namespace kelo::parsers::melag_text {
namespace {

using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kTests = KELO_SOURCE_DIR "/parsers/melag_text/tests/";
const std::string kSeparator(40, '-');

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<MexFamily>>(); }

using Printer = kelo::parsers::stream::testing::CPrintoutSession;
using kelo::parsers::stream::testing::kNoValue;
using kelo::parsers::stream::testing::ValueText;

// n separator lines, each followed by the text line.
std::string Separators(int n, const std::string& after = "Text\n") {
  std::string lines;
  for (int i = 0; i < n; ++i) lines += kSeparator + "\n" + after;
  return lines;
}

TEST(MelagText, APrintoutGivesTheGoldenRecordHoweverItIsCut) {
  const auto records = kelo::parsers::stream::testing::ExpectGoldenPrintout(
      {.factory = Make, .fixture = ReadFixture(kTests + "fixtures/printout.txt"),
       .golden_path = kTests + "golden/printout.dump"});
  ASSERT_EQ(records.size(), 1u);
  // The code-page-850 letters reach the text in code page 1252.
  EXPECT_NE(records[0].find(DumpedText("R\xFC" "ckk\xFC" "hlung")), std::string::npos);

  Printer printer(Make);
  printer.Print(ReadFixture(kTests + "fixtures/printout.txt"));
  ASSERT_EQ(printer.RecordCount(), 1u);
  EXPECT_EQ(printer.ProgramName(), "Universal-Programm");
  EXPECT_EQ(printer.Start(), "2008-12-24 23:50:12");
  // The end time is earlier than the start on the clock: it is on the next day.
  EXPECT_EQ(printer.End(), "2008-12-25 00:10:05");
  EXPECT_EQ(printer.Stage(), 1u);
  EXPECT_EQ(printer.DeviceId(), "40731");
  EXPECT_EQ(printer.CycleCounter(), 1234u);
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
}

TEST(MelagText, TheFirstKeywordDecidesALinesKindAndItsLabelItsValue) {
  struct Case {
    const char* line;
    LineKind kind;
    ValueKey key;
    const char* value;  // nullptr: no value under the key
  } cases[] = {
      {"Programm    : Universal (Start)\n", kLineProgram, kProgramName, "Universal (Start)"},
      {"program properly executed!\n", kLineVerdict, kProgramName, nullptr},
      {"Leakage rate: 0.3 mbar\n", kLineOther, kElapsedTime, nullptr},
      {"Datum       : 24.12.2008\n", kLineDate, kDate, "2008-12-24"},
      {"Date        : 12/24/2008\r\n", kLineDate, kDate, "2008-12-24"},
      {"Datum       :\n", kLineDate, kDate, nullptr},
      {"Batch number: 0815 \n", kLineBatchNumber, kBatchNumber, "815"},
      {"Charge Nr.  : viele\n", kLineBatchNumber, kBatchNumber, nullptr},
      {"Zeit        : 10:15:30 (Stop/ end)\n", kLineEndTime, kTimeOfDay, "10:15:30"},
      {"Sterilisation  134.2 C   12:30\n", kLineElapsedTime, kElapsedTime, "00:12:30"},
      {"Sterilisation  134.2 C   12:30:05\n", kLineOther, kElapsedTime, nullptr},
      {"12:30\n", kLineOther, kElapsedTime, nullptr},
      {"=======================================\n", kLineOther, kElapsedTime, nullptr},
      {"========================================\n", kLineSeparator, kElapsedTime, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTokenPtr token = Recognise(c.line, static_cast<unsigned>(std::string(c.line).size()));
    ASSERT_TRUE(token);
    const auto& info = static_cast<CTokenMexInfo&>(*token);
    EXPECT_EQ(info.GetLineKind(), c.kind);
    const char* date_format = c.key == kDate ? "%Y-%m-%d" : "%H:%M:%S";
    EXPECT_EQ(ValueText(info.Values(), c.key, date_format), c.value != nullptr ? c.value : kNoValue);
  }
}

// The line after a separator closes the printout from the fifth separator
// on; its second word, or its only one, names the device. An empty line
// between the last separator and the closing line only feeds the paper.
TEST(MelagText, TheLineAfterTheFifthSeparatorClosesThePrintout) {
  struct Case {
    std::string lines;
    bool closed;
    const char* device_id;
  } cases[] = {
      {Separators(4), false, ""},
      {Separators(5, "Nr. 40731\n"), true, "40731"},
      {Separators(4) + kSeparator + "\n40731\n", true, "40731"},
      {Separators(4) + kSeparator + "\n\n" + kSeparator + "\nNr. 7\n", true, "7"},
      {Separators(4) + kSeparator + "\nDatum       : 24.12.2008\n", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Printer printer(Make);
    printer.Print("MELAG\n" + c.lines);
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.Host().GetLinkState(), c.closed ? kLinkConnected : kLinkRecording);
    if (c.closed) {
      EXPECT_EQ(printer.DeviceId(), c.device_id);
    }
  }
}

// Only a verdict line makes the cycle succeed: a leakage rate is printed
// by a failed leakage test as well.
TEST(MelagText, OnlyAVerdictLineMakesTheCycleSucceed) {
  struct Case {
    const char* line;
    ULONG stage;
  } cases[] = {
      {"PROGRAMM RICHTIG ABGELAUFEN!\n", 1},
      {"Vakuum Test erfolgreich\n", 1},
      {"Leakage rate: 0.3 mbar/min\n", 2},
      {"PROGRAMM ABGEBROCHEN!\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Printer printer(Make);
    printer.Print(kSeparator + "\n" + c.line + Separators(4, "") + "Nr. 1\n");
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
    EXPECT_EQ(printer.Stage(), c.stage);
  }
}

// A printout that stops without its closing line ends on a request to end
// or after ten minutes without a line, with the times it printed.
TEST(MelagText, ACutOffPrintoutEndsOnARequestOrAfterTenMinutes) {
  const std::string cut_off = kSeparator + "\nDatum       : 24.12.2008\nUhrzeit     : 10:00:00 (Start)\n" +
                              "Uhrzeit     : 10:20:00 (Ende)\nSterilisation 134.2 C";
  {
    Printer printer(Make);
    printer.Print(cut_off);
    CComVariant other;
    other.vt = VT_I4;
    other.lVal = 2;
    EXPECT_EQ(printer.Host().Parser()->Request(printer.Host().Transport(), other, CComVariant(), nullptr), S_OK);
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording) << "only a request of 1 ends the cycle";
    EXPECT_EQ(printer.Host().RequestEnd(), S_OK);
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.End(), "2008-12-24 10:20:00");
  }
  {
    Printer printer(Make);
    printer.Print(cut_off);
    printer.Host().Clock().Advance(kTimeoutMs);
    printer.Host().Tick();
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording) << "not before the time-out has passed";
    printer.Host().Clock().Advance(1);
    printer.Host().Tick();
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.Start(), "2008-12-24 10:00:00");
    EXPECT_EQ(printer.Stage(), 2u);
  }
}

TEST(MelagText, GarbageBeforeAPrintoutLeavesItsRecordWhole) {
  kelo::parsers::stream::testing::ExpectGarbageLeavesThePrintoutWhole(Make, ReadFixture(kTests + "fixtures/printout.txt"));
}

}  // namespace
}  // namespace kelo::parsers::melag_text
