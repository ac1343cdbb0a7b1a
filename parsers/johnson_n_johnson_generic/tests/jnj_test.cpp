// The Sterrad printer-text parser on the test host: the golden record of a
// printout however it is cut, the line types and their values, where a
// printout starts and ends, and how its date line and closing line make
// its start and end.
#include <gtest/gtest.h>

#include <string>

#include "parsers/framework/parser_ids.h"
#include "parsers/johnson_n_johnson_generic/states_jnj.h"
#include "parsers/johnson_n_johnson_generic/token_jnj.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_printout.h"
#include "parsers/stream/testing/printout_session.h"

namespace kelo::parsers::jnj {
namespace {

using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::stream::testing::kNoValue;
using kelo::parsers::stream::testing::ValueText;
using Printer = kelo::parsers::stream::testing::CPrintoutSession;

const std::string kTests = KELO_SOURCE_DIR "/parsers/johnson_n_johnson_generic/tests/";
const std::string kTrademark = "* Trademark. Advanced Sterilization Products\n";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<JnJFamily>>(); }

TEST(JnJSterrad, APrintoutGivesTheGoldenRecordHoweverItIsCut) {
  const auto records = kelo::parsers::stream::testing::ExpectGoldenPrintout(
      {.factory = Make, .fixture = ReadFixture(kTests + "fixtures/printout.txt"),
       .golden_path = kTests + "golden/printout.dump", .finish_ms = kTimeoutAfterSerialMs + 1});
  ASSERT_EQ(records.size(), 1u);
  // Every line without its trailing blanks, one line break each.
  EXPECT_NE(records[0].find(DumpedText("TOTAL MACHINE CYCLES: 1234\nDATE 12.03.05 08:00:00\nSHORT CYCLE\n")),
            std::string::npos);

  Printer printer(Make);
  printer.Print(ReadFixture(kTests + "fixtures/printout.txt"));
  printer.Host().Clock().Advance(kTimeoutAfterSerialMs + 1);
  printer.Host().Tick();
  ASSERT_EQ(printer.RecordCount(), 1u);
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(printer.DeviceId(), "1234567");
  EXPECT_EQ(printer.CycleCounter(), 1234u);
  EXPECT_EQ(printer.ProgramName(), "SHORT CYCLE");
  EXPECT_EQ(printer.Start(), "2005-03-12 08:00:00");
  EXPECT_EQ(printer.End(), "2005-03-12 10:15:00");
  EXPECT_EQ(printer.Stage(), 1u);
}

TEST(JnJSterrad, KeywordsThenTheSecondWordDecideALinesTypeAndValue) {
  struct Case {
    const char* line;
    LineType type;
    ValueKey key;
    const char* value;
  } cases[] = {
      {"TOTAL MACHINE CYCLES: 1234\n", kLineTotalCycles, kTotalCycles, "1234"},
      {"GESAMTE MASCHINENZYKLEN: 1234\n", kLineTotalCycles, kTotalCycles, "1234"},
      {"STERRAD* 100S #A-17 \n", kLineSerial, kSerialNumber, "A-17"},
      {"STERRAD* 100S\n", kLineSerial, kSerialNumber, kNoValue},
      {"DATE 12/03/05 08:00\n", kLineDate, kDateTime, "2005-12-03 08:00:00"},
      {"DATUM 12.03.05 08:00\n", kLineDate, kDateTime, "2005-03-12 08:00:00"},
      {"DATUM 12:03:05\n", kLineOther, kDateTime, kNoValue},
      {"FLEX CYCLE\n", kLineCycleName, kCycleName, "FLEX CYCLE"},
      {"KURZER ZYKLUS\n", kLineCycleName, kCycleName, "KURZER ZYKLUS"},
      {"BEGIN CYCLE NOW\n", kLineOther, kCycleName, kNoValue},
      {"CYCLE CANCELED 09:01:02\n", kLineCancelled, kClosingTime, "1899-12-30 09:01:02"},
      {"ARBEITSVORGANG ABGESCHLOSSEN 10:15:00\n", kLineCompleted, kClosingTime, "1899-12-30 10:15:00"},
      {"* WARENZEICHEN\n", kLineTrademark, kCycleName, kNoValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTokenPtr token = Recognise(c.line, static_cast<unsigned>(std::string(c.line).size()));
    ASSERT_TRUE(token);
    const auto& info = static_cast<CTokenJnJInfo&>(*token);
    EXPECT_EQ(info.GetLineType(), c.type);
    EXPECT_EQ(ValueText(info.Values(), c.key, "%Y-%m-%d %H:%M:%S"), c.value);
  }
}

// The next trademark line ends the running cycle and is the first line of
// the next one, not the last of the one it ends.
TEST(JnJSterrad, TheNextTrademarkLineEndsTheCycleAndOpensTheNext) {
  Printer printer(Make);
  printer.Print(kTrademark + "DATE 12.03.05 08:00:00\nCYCLE CANCELED 08:30:00\n" + kTrademark + "ZWEI\n");
  ASSERT_EQ(printer.RecordCount(), 2u);
  EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording);
  EXPECT_EQ(printer.Stage(0), 2u);
  EXPECT_EQ(printer.End(0), "2005-03-12 08:30:00");
  EXPECT_EQ(printer.Dump(0).find(DumpedText("08:30:00\n*")), std::string::npos);
  EXPECT_NE(printer.Dump(1).find(DumpedText("* Trademark. Advanced Sterilization Products\nZWEI\n")), std::string::npos);
}

// The end is the date line's date with the closing line's time, in
// whichever order they come; a process that runs past midnight ends on the
// next day.
TEST(JnJSterrad, TheDateLineAndTheClosingLineGiveStartAndEnd) {
  struct Case {
    const char* lines;
    const char* start;
    const char* end;
  } cases[] = {
      {"DATE 12.03.05 08:00:00\nPROCESS COMPLETE 10:15:00\n", "2005-03-12 08:00:00", "2005-03-12 10:15:00"},
      {"PROCESS COMPLETE 10:15:00\nDATE 12.03.05 08:00:00\n", "2005-03-12 08:00:00", "2005-03-12 10:15:00"},
      {"DATE 12.03.05 23:30:00\nPROCESS COMPLETE 00:40:00\n", "2005-03-12 23:30:00", "2005-03-13 00:40:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Printer printer(Make);
    printer.Print(kTrademark + c.lines + kTrademark);
    ASSERT_EQ(printer.RecordCount(), 2u);
    EXPECT_EQ(printer.Start(), c.start);
    EXPECT_EQ(printer.End(), c.end);
    EXPECT_EQ(printer.Stage(), 1u);
  }
}

// Ten minutes without a line end a cycle, ten seconds once the serial line
// was printed (with a serial number or without); a request does not.
TEST(JnJSterrad, SilenceEndsACycleSoonerOnceTheSerialLineWasPrinted) {
  struct Case {
    const char* lines;
    ULONGLONG timeout_ms;
  } cases[] = {
      {"TOTAL MACHINE CYCLES: 1\n", kTimeoutMs},
      {"STERRAD* 100S\n", kTimeoutAfterSerialMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Printer printer(Make);
    printer.Print(kTrademark + c.lines);
    EXPECT_EQ(printer.Host().RequestEnd(), S_OK);
    printer.Host().Clock().Advance(c.timeout_ms);
    printer.Host().Tick();
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkRecording);
    printer.Host().Clock().Advance(1);
    printer.Host().Tick();
    EXPECT_EQ(printer.Host().GetLinkState(), kLinkConnected);
    ASSERT_EQ(printer.RecordCount(), 1u);
    EXPECT_EQ(printer.Stage(), 2u) << "no process-complete line";
  }
}

TEST(JnJSterrad, GarbageBeforeAPrintoutLeavesItsRecordWhole) {
  kelo::parsers::stream::testing::ExpectGarbageLeavesThePrintoutWhole(
      Make, ReadFixture(kTests + "fixtures/printout.txt") + kTrademark);
}

}  // namespace
}  // namespace kelo::parsers::jnj
