// The Premium printout through the parser: the golden record however the
// printout is cut, the lines' tokens under both printouts, stages from the
// phase codes, the start and end, the result and the time-outs.
#include <gtest/gtest.h>

#include <string>

#include "platform/atl/coledatetime.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/melag_premium/melag_premium_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/melag_premium/token_melag_premium.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/stream/testing/stream_printout.h"

namespace kelo::parsers::melag_premium {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::regex::testing::MakeParser;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFixtures = KELO_SOURCE_DIR "/parsers/melag_premium/tests/";

// The names are paired with the family's sensor keys by position, so the order has to follow
// kSensors.
constexpr kelo::parsers::regex::RegexSensor kSensorList[] = {{"Sensor01", kSensors[0].key},
                                                             {"Sensor02", kSensors[1].key}};

using kelo::parsers::stream::testing::DateOf;

class Steriliser : public kelo::parsers::stream::testing::CPrintout<shell::ParserObject<PremiumFamily>> {
 public:
  explicit Steriliser(LONG printout = kPrintoutStandard) : CPrintout(kSensorList, printout) {}
};

// Calls the recogniser directly, with no parser or state in between. A null token counts as
// rubbish here, but Recognise gives one only for null data.
int KindOf(const std::string& unit, LONG printout) {
  CTokenPtr token = Recognise(unit.data(), static_cast<unsigned>(unit.size()), printout);
  return token ? token->GetKind() : kKindRubbish;
}

// The same fixture must give the same record however its bytes are divided between calls, so a
// token may not depend on a line arriving in one piece.
TEST(MelagPremium, AShortCycleGivesTheGoldenRecordHoweverItIsCut) {
  kelo::parsers::regex::testing::ExpectGoldenHoweverCut(
      {.factory = MakeParser<shell::ParserObject<PremiumFamily>>,
       .fixture = ReadFixture(kFixtures + "fixtures/short_cycle.txt"),
       .golden_path = kFixtures + "golden/short_cycle.dump",
       .prepare = kelo::parsers::regex::testing::SensorsPreparer(kSensorList)});
}

// Reads back what OnInfo wrote for a whole cycle. The link state is connected again after the
// fixture, which shows that the end line, not a time-out, closed the record.
TEST(MelagPremium, ACycleCarriesItsIdentityTimesAndResult) {
  Steriliser steriliser;
  steriliser.Feed(ReadFixture(kFixtures + "fixtures/short_cycle.txt"));
  ASSERT_EQ(steriliser.Records(), 1u);
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkConnected);
  const CKeloStorage data = steriliser.Data();
  EXPECT_EQ(std::string(format::Read(data, format::process_data::kProgramName).GetString()), "Universal 134");
  EXPECT_EQ(DateOf(data, format::process_data::kStart), "2010-12-24 10:15:00");
  EXPECT_EQ(DateOf(data, format::process_data::kEnd), "2010-12-24 10:30:00");
  // Stage 1 is what a cycle ends with when its success flag is set; without the flag it ends with
  // stage 2.
  EXPECT_EQ(steriliser.Stage(), 1u);
  EXPECT_EQ(std::string(format::Read(data, format::process_data::kResult).GetString()),
            "Param\xE8tres du processus remplis");
  const CKeloStorage information = steriliser.Information();
  EXPECT_EQ(std::string(format::Read(information, format::information::kDeviceId).GetString()), "12345");
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 1021u);
  EXPECT_NE(steriliser.Dump().find(DumpedText("--> Vorvakuum\n")), std::string::npos) << "every line is kept";
  // The parser is already connected, so x starts nothing and the dashes open a second cycle. Its
  // two text lines are rubbish tokens, yet both must be kept, each with its line feed.
  steriliser.Feed("x\n----------\nGedruckt am\nvon Melag\n");
  EXPECT_NE(steriliser.Dump().find(DumpedText("Gedruckt am\nvon Melag\n")), std::string::npos) << "line by line";
}

// The cases stand in pairs around each limit: nine dashes are one too few, and a dot followed by
// text ends nothing. Info lines need a known printout, while data lines are told apart by their
// characters alone. With a single space after A1B2 the sixth character is a digit, so that line is
// no data line.
TEST(MelagPremium, LinesAreRecognisedByTheirFirstCharacters) {
  struct Case {
    const char* unit;
    LONG printout;
    int kind;
  } cases[] = {
      {"----------\n", 0, kKindBegin},
      {"---------\n", 0, kKindRubbish},
      {".\n", 0, kKindEnd},
      {".x\n", 0, kKindRubbish},
      {"--> Sterilisation\n", 0, kKindStage},
      {"15 Programm: X\n", 0, kKindInfo},
      {"15-Programm: X\n", 1, kKindInfo},
      {"15 Programm: X\n", 2, kKindRubbish},
      {"15 Programm: X\n", -1, kKindRubbish},
      {"SS01 00:10:00 x 2100 134.1\n", 0, kKindData},
      {"SK-  00:10:00\n", 0, kKindData},
      {"A1B2  00:10:00 00:10:30 x 134.1\n", 1, kKindData},
      {"A1B2 00:10:00\n", 1, kKindRubbish},
      {"ss01 00:10:00\n", 0, kKindRubbish},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(KindOf(c.unit, c.printout), c.kind);
  }
}

// Checks key and value apart: a counter of "sieben" cannot become a number, so the token has the
// key kCycleCounter but no value. Code 42 with nothing before the equals sign likewise gives a key
// alone, which OnInfo takes as parameters fulfilled.
TEST(MelagPremium, InfoLinesGiveTheValueTheirCodeStandsFor) {
  struct Case {
    const char* unit;
    LONG printout;
    InfoKey key;
    const char* text;  // the value as text; null when it is absent
  } cases[] = {
      {"15 Programm:  Universal 134  :\n", 0, kProgramName, "Universal 134"},
      {"80 Serien-Nr.:A12:x\n", 0, kSerialNumber, "A12"},
      {"30 Charge: 77\n", 0, kCycleCounter, "77"},
      {"35 Charge: 77\n", 1, kCycleCounter, "77"},
      {"30 Charge: sieben\n", 0, kCycleCounter, nullptr},
      {"42 Druck = nein\n", 0, kParameters, "Druck"},
      {"42 = ja\n", 0, kParameters, nullptr},
      {"95 Fehler  12\n", 1, kFaultLine, "95 Fehler 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    const std::string unit = c.unit;
    CTokenPtr token = Recognise(unit.data(), static_cast<unsigned>(unit.size()), c.printout);
    ASSERT_TRUE(token);
    // The cast holds because each case starts with two digits and a separator under a known
    // printout, for which Recognise builds an info token.
    auto& info = static_cast<CTokenMelagInfo&>(*token);
    EXPECT_EQ(info.GetValueKey(), c.key);
    const VARIANT* value = info.Values().Find(c.key);
    if (c.text == nullptr) {
      EXPECT_EQ(value, nullptr);
      continue;
    }
    ASSERT_NE(value, nullptr);
    CComVariant text;
    // Converting to text lets one table column hold both strings and numbers, such as the counter
    // 77.
    ASSERT_TRUE(SUCCEEDED(text.ChangeType(VT_BSTR, value)));
    EXPECT_EQ(kelo::parsers::stream::TextOf(&text), c.text);
  }
}

// Stages from data never go back; a stage name waits for a line without a
// stage code.
TEST(MelagPremium, PhaseCodesSetTheStagesWhichNeverGoBack) {
  Steriliser steriliser;
  // The x line connects the parser; the ten dashes after it then start the cycle.
  steriliser.Feed("x\n----------\nSK1  00:01:00 x 1010 121.5\n");
  EXPECT_EQ(steriliser.Stage(), 4u);
  steriliser.Feed("SS01 00:10:00 x 2100 134.1\n");
  EXPECT_EQ(steriliser.Stage(), 5u);
  // SF stands for the same stage as SK, 4, which is below the 5 that SS01 set. The sample is still
  // added, but the stage stays until SB brings 6.
  steriliser.Feed("SF1  00:12:00 x 1000 100.0\n");
  EXPECT_EQ(steriliser.Stage(), 5u);
  steriliser.Feed("SB1  00:13:00 x 1000 100.0\n");
  EXPECT_EQ(steriliser.Stage(), 6u);
}

// A time line before the date line writes its date-time when the date
// arrives, never one of 1899.
TEST(MelagPremium, StartAndEndWaitForTheDate) {
  Steriliser steriliser;
  steriliser.Feed("x\n----------\n65 Start: 10:15:00\n70 Ende: 10:30:00\n");
  ASSERT_EQ(steriliser.Records(), 1u);
  // Both times of day are known by now, but WriteTimes holds them back while has_date_ is false.
  EXPECT_FALSE(steriliser.Data().GetProperty(format::process_data::kStart.id, sofNoCreate).HasValue());
  steriliser.Feed("25 Datum:24.12.2010:\n.\n");
  EXPECT_EQ(DateOf(steriliser.Data(), format::process_data::kStart), "2010-12-24 10:15:00");
  EXPECT_EQ(DateOf(steriliser.Data(), format::process_data::kEnd), "2010-12-24 10:30:00");
}

// On the standard printout the parameters line alone sets the success flag, so a bare end line
// leaves stage 2. On the other printout the end line sets it unless a fault line came before, and
// the parameters line gives only the result text.
TEST(MelagPremium, TheResultComesFromTheParametersLineOrTheEndOfTheThermPrintout) {
  struct Case {
    LONG printout;
    const char* lines;
    ULONG stage;
    const char* result;
  } cases[] = {
      {0, "42 = ja\n.\n", 1, "Param\xE8tres du processus remplis"},
      {0, "42 Temperatur = nein\n.\n", 2, "Param\xE8tres du processus ne sont pas remplis."},
      {0, ".\n", 2, nullptr},
      {1, "40 Prozess ok = 1\n.\n", 1, "Prozess ok"},
      {1, "95 Fehler 7\n.\n", 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Steriliser steriliser(c.printout);
    steriliser.Feed(std::string("x\n----------\n") + c.lines);
    ASSERT_EQ(steriliser.Records(), 1u);
    EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkConnected);
    EXPECT_EQ(steriliser.Stage(), c.stage);
    // A null result means that the text is not checked, not that the record must have none.
    if (c.result != nullptr) {
      EXPECT_EQ(std::string(format::Read(steriliser.Data(), format::process_data::kResult).GetString()), c.result);
    }
  }
}

// With the second printout a line whose first time repeats the previous
// line's first time is placed at the previous line's second time.
TEST(MelagPremium, ThermDataLinesArePlacedAtBothTheirTimes) {
  Steriliser steriliser(kPrintoutTherm);
  // The dump shows each time as four bytes, lowest first, with printable bytes as characters. 6000
  // is 0x1770 and so appears as p followed by the byte 17; 9000 is 0x2328 and appears as ( and #.
  steriliser.Feed("x\n----------\nA1B2  00:01:00 00:01:30 x 100.0\nA1B2  00:01:00 00:02:00 x 101.0\n.\n");
  ASSERT_EQ(steriliser.Records(), 1u);
  // 6000, 9000, then 9000 again (not 6000) and 12000, in 1/100 s.
  EXPECT_NE(steriliser.Dump().find("p\\x17\\x00\\x00(#\\x00\\x00(#\\x00\\x00\\xE0.\\x00\\x00"), std::string::npos)
      << steriliser.Dump();
}

// A time further from the start than the time line holds (497 days) is as
// unreadable as none: no sample, where it would wrap to an early time.
TEST(MelagPremium, ATimeTheTimeLineCannotHoldPlacesNoSample) {
  // 999999 hours pass the token's limit of six digits but make about 41666 days, so SampleTime
  // refuses them. In the second case the first line loses only its second placing. The next line
  // loses both, since its readable second time of 3 minutes counts only together with a usable
  // first time.
  struct Case {
    LONG printout;
    const char* lines;
    std::vector<ULONG> seconds;
  } cases[] = {
      {kPrintoutStandard, "SK1  00:01:00 x 1010 121.5\nSS01 999999:00:00 x 2100 134.1\nSF1  00:12:00 x 1000 100.0\n",
       {60, 720}},
      {kPrintoutTherm, "A1B2  00:01:00 999999:00:00 x 100.0\nA1B2  999999:00:00 00:03:00 x 101.0\n", {60}},
  };
  for (const Case& c : cases) {
    Steriliser steriliser(c.printout);
    steriliser.Feed(std::string("x\n----------\n") + c.lines + ".\n");
    ASSERT_EQ(steriliser.Records(), 1u) << c.lines;
    EXPECT_EQ(steriliser.SampleSeconds(), c.seconds) << c.lines;
  }
}

TEST(MelagPremium, SilenceEndsACycleCancelledAndThenDisconnects) {
  Steriliser steriliser;
  steriliser.Feed("x\n----------\n42 = ja\n");
  // 59 s are still within the recording time-out of 60 s; the 2 s added below pass it.
  steriliser.Host().Clock().Advance(59000);
  steriliser.Host().Tick();
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkRecording);
  steriliser.Host().Clock().Advance(2000);
  steriliser.Host().Tick();
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(steriliser.Stage(), 1u) << "the flag the parameters line set decides";
  // One millisecond more than the connected state's time-out of 10 s.
  steriliser.Host().Clock().Advance(10001);
  steriliser.Host().Tick();
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkDisconnected);
}

TEST(MelagPremium, BadInputStillGivesARecordAsFarAsTheDataGoes) {
  Steriliser steriliser;
  // The second line of dashes falls into the default case while recording, so there is still one
  // record. The zero byte is added as a char because a literal turned into a string would end at
  // it.
  std::string input = std::string("x\n----------\n----------\n15 Pro") + '\0' + "gramm: Uni :\n";
  // The last line has no line feed and is cut inside its time, so no end line ever comes and the
  // time-out below has to close the record. With no parameters line to set the success flag, the
  // stage is 2.
  input += std::string(300000, 'y') + "\nSS01 00:10:00 x 2100 134.1\nSS01 00:1";
  steriliser.Feed(input);
  ASSERT_EQ(steriliser.Records(), 1u);
  steriliser.Host().Clock().Advance(60001);
  steriliser.Host().Tick();
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(std::string(format::Read(steriliser.Data(), format::process_data::kProgramName).GetString()), "Uni");
  EXPECT_EQ(steriliser.Stage(), 2u);
}

}  // namespace
}  // namespace kelo::parsers::melag_premium
