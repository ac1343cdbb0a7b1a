// The Holzner printout through the parser: the golden record however the
// printout is cut, the program line and the data lines' times, what the
// messages mean (faults, stages, the end), and the time-outs.
#include <gtest/gtest.h>

#include <string>

#include "platform/atl/coledatetime.h"
#include "platform/com/module_resources.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/holzner_printout/holzner_printout_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/holzner_printout/token_holzner.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/stream/testing/stream_printout.h"

namespace kelo::parsers::holzner {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::regex::testing::MakeParser;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

// The path comes from the build's source directory and ends with a slash, so a file's relative
// name can be appended as it stands.
const std::string kFixtures = KELO_SOURCE_DIR "/parsers/holzner_printout/tests/";
// The least input that gives a cycle with a start: the first line starts the recording, the second
// supplies the name, date and time. Both end in a line feed, so a test can append further whole
// lines.
constexpr const char* kHeader = "Sterilisator: HST\nProgramm 4 vom 24.12.08 um 23:50:10\n";

// The keys are taken from kSensors, the same table the data token files its samples under; a key
// typed in by hand here could drift away from the one the samples use.
constexpr kelo::parsers::regex::RegexSensor kSensorList[] = {
    {"Sensor01", kSensors[0].key}, {"Sensor02", kSensors[1].key}, {"Sensor03", kSensors[2].key},
    {"Sensor04", kSensors[3].key}, {"Sensor05", kSensors[4].key}};

using kelo::parsers::stream::testing::DateOf;

// Feeds text to a Holzner parser that knows the five sensors. Each test, and each case of a loop,
// makes a new one so that no state or record carries over.
class Steriliser : public kelo::parsers::stream::testing::CPrintout<shell::ParserObject<HolznerFamily>> {
 public:
  Steriliser() : CPrintout(kSensorList) {}
};

// Compares the whole dump, so any change to the record's content shows here. A line split between
// two deliveries must give the same record as one that arrives whole.
TEST(Holzner, AShortCycleGivesTheGoldenRecordHoweverItIsCut) {
  kelo::parsers::regex::testing::ExpectGoldenHoweverCut(
      {.factory = MakeParser<shell::ParserObject<HolznerFamily>>,
       .fixture = ReadFixture(kFixtures + "fixtures/short_cycle.txt"),
       .golden_path = kFixtures + "golden/short_cycle.dump",
       .prepare = kelo::parsers::regex::testing::SensorsPreparer(kSensorList)});
}

// The fixture runs over midnight: it starts on 24 December at 23:50:10 and its last sample, at
// 00:10:00, must land on the 25th although a data line carries no date.
TEST(Holzner, AProgramIsWrittenFromItsHeaderProgramDataAndMessageLines) {
  Steriliser steriliser;
  steriliser.Feed(ReadFixture(kFixtures + "fixtures/short_cycle.txt"));
  ASSERT_EQ(steriliser.Records(), 1u);
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkConnected);
  const CKeloStorage data = steriliser.Data();
  EXPECT_EQ(std::string(format::Read(data, format::process_data::kProgramName).GetString()), "Programm 4");
  EXPECT_EQ(DateOf(data, format::process_data::kStart), "2008-12-24 23:50:10");
  EXPECT_EQ(DateOf(data, format::process_data::kEnd), "2008-12-25 00:10:00") << "the last sample's time";
  // Stage 1 is the completed state: the closing message came and no fault before it.
  EXPECT_EQ(steriliser.Stage(), 1u);
  const CKeloStorage information = steriliser.Information();
  EXPECT_EQ(std::string(format::Read(information, format::information::kDeviceId).GetString()), "HST 6");
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 4711u);
  // In the time check below, 89000 is 0x00015BA8, which the dump shows low byte first as A8 5B 01
  // 00; the byte 5B appears as the character "[".
  const std::string dump = steriliser.Dump();
  EXPECT_NE(dump.find(DumpedText("Temp ok\n")), std::string::npos) << "unrecognised lines are kept";
  // 00:05:00 on the next day: 14 min 50 s = 89000 (1/100 s) after the start.
  EXPECT_NE(dump.find("\\xA8[\\x01\\x00"), std::string::npos) << dump;
}

// The module's captions and stage names reach the record in the interface
// language, and in the module's own French where none is set.
TEST(Holzner, TheRecordIsCaptionedInTheInterfaceLanguage) {
  // The stage names are one text with a name per line, and the line's position from 0 is the stage
  // code: 1 completed, 2 cancelled, 3 running, 4 to 6 the treatment stages. A literal is split
  // after a hex escape when the next letter is itself a hex digit, as in the French word for
  // start, because the escape would swallow it.
  struct Case {
    LANGID language;
    const char* start;
    const char* state;
    const char* stages;
  };
  for (const Case& c :
       {Case{0x0809, "Start", "State",
             "Unknown\nCycle completed\nCancelled\nProgramme running\nPre-treatment\nSterilisation\n"
             "Post-treatment\nUnknown"},
        Case{0x0407, "Beginn", "Zustand",
             "Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\xE4uft\nVorbehandlung\nSterilisation\n"
             "Nachbehandlung\nUnbekannt"},
        Case{0, "D\xE9" "but", "Etat",
             "Inconnu\nCycle termin\xE9\nAnnul\xE9\nProgramme en marche\nPr\xE9traitement\nSt\xE9rilisation\n"
             "Post-traitement\nInconnu"}}) {
    // Set before the parser is made and fed, since the captions checked below are those written
    // into the record on the way.
    kelo::com::SetInterfaceLanguage(c.language);
    Steriliser steriliser;
    steriliser.Feed(ReadFixture(kFixtures + "fixtures/short_cycle.txt"));
    ASSERT_EQ(steriliser.Records(), 1u);
    const CKeloStorage data = steriliser.Data();
    EXPECT_EQ(std::string(data.GetProperty(format::process_data::kStart.id).GetName().GetString()), c.start);
    const CKeloProperty stage = data.GetProperty(format::process_data::kStage.id);
    EXPECT_EQ(std::string(stage.GetName().GetString()), c.state);
    EXPECT_EQ(std::string(stage.GetFormat().GetString()), c.stages);
  }
  // Leaves language 0 for the tests that follow, whatever order the cases above are put in.
  kelo::com::SetInterfaceLanguage(0);
}

// The three answers are independent. The spaced-out word for aborted is a fault and an end, the
// plain one a fault without an end. "ENDE" after sterilising or the first vacuum closes just that
// phase, while after drying, or with no stage named, it closes the program.
TEST(Holzner, MessagesReportFaultsStagesAndTheEnd) {
  struct Case {
    const char* message;
    bool fault;
    ULONG stage;
    bool end;
  } cases[] = {
      {"! Programm abgebrochen", true, 0, false},
      {"!L\xF6sungsprogramm abgebrochen", true, 0, false},
      {"!A B G E B R O C H E N", true, 0, true},
      {"!Trocknen", false, 6, false},
      {"!Vakuumtest", false, 4, false},
      {"!Bel\xFC" "ften", false, 6, false},
      {"!Dampfsto\xDF", false, 4, false},
      {"!Sterilisieren ENDE", false, 5, false},
      {"!Vorvakuum ENDE", false, 4, false},
      {"!Trocknen ENDE", false, 6, true},
      {"!Programm ENDE", false, 0, true},
      {"!Keine Entladung", true, 0, false},
      {"!\xDC" "bertemperatur", true, 0, false},
      {"!T\xFCr offen", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A unit includes its line feed, and the recogniser's length checks count it.
    const std::string unit = std::string(c.message) + "\n";
    CTokenPtr token = Recognise(unit.data(), static_cast<unsigned>(unit.size()));
    ASSERT_TRUE(token);
    ASSERT_EQ(token->GetKind(), kKindInfo);
    // The cast relies on the kind asserted just above; a data token here would be read as the
    // wrong class.
    const auto& message = static_cast<const CTokenHolznerInfo&>(*token);
    EXPECT_EQ(message.IsFault(), c.fault);
    EXPECT_EQ(message.GetStageCode(), c.stage);
    EXPECT_EQ(message.EndsProgram(), c.end);
  }
}

// Two faults come first and neither stops the recording; the ordinary closing message then ends
// the cycle, which must still be stage 2, cancelled, because of the earlier faults.
TEST(Holzner, AFaultFailsTheProgramAndIsKeptAsALineOfItsOwn) {
  Steriliser steriliser;
  steriliser.Feed(std::string(kHeader) + "!Keine Entladung\n");
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkRecording) << "a fault does not end the program";
  steriliser.Feed("! Programm abgebrochen\n!Programm ENDE\n");
  ASSERT_EQ(steriliser.Records(), 1u);
  EXPECT_EQ(steriliser.Stage(), 2u);
  const std::string dump = steriliser.Dump();
  EXPECT_NE(dump.find(DumpedText("Keine Entladung")), std::string::npos);
  EXPECT_NE(dump.find(DumpedText("Programm abgebrochen")), std::string::npos);
}

// Near misses count as much as matches: "12:00:00" with its line feed is 9 bytes, one short of a
// data line, and "1:00:00#12" has a colon where the second digit belongs. Keywords match in any
// case, and a bare "!" is still a message.
TEST(Holzner, LinesAreRecognisedByTheirTimeKeywordsAndFirstCharacter) {
  struct Case {
    const char* unit;
    int kind;
    int info_kind;
  } cases[] = {
      {"12:00:00#1\n", kKindData, 0},     {"12:00:00\n", kKindRubbish, 0},        {"1:00:00#12\n", kKindRubbish, 0},
      {"STERILISATOR: 12\n", kKindInfo, kInfoSteriliser}, {"chargen nummer: 7\n", kKindInfo, kInfoBatch},
      {"Kurz VOM 1.1.09\n", kKindInfo, kInfoProgram},      {"!x\n", kKindInfo, kInfoMessage},
      {"!\n", kKindInfo, kInfoMessage},   {"Druck 2 bar\n", kKindRubbish, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    const std::string unit = c.unit;
    CTokenPtr token = Recognise(unit.data(), static_cast<unsigned>(unit.size()));
    // An unrecognised unit gives no token at all, which counts as rubbish here.
    EXPECT_EQ(token ? token->GetKind() : kKindRubbish, c.kind);
    if (c.kind == kKindInfo) {
      EXPECT_EQ(static_cast<const CTokenHolznerInfo&>(*token).GetInfoKind(), c.info_kind);
    }
  }
}

TEST(Holzner, TheProgramLineGivesNameDateAndTime) {
  const std::string unit = "Programm 4 vom 24.12.08 um 23:50:10\n";
  CTokenPtr token = Recognise(unit.data(), static_cast<unsigned>(unit.size()));
  ASSERT_TRUE(token);
  const CProcessValueMap& values = *token->GetValues();
  EXPECT_EQ(kelo::parsers::stream::TextOf(values.Find(kProgramName)), "Programm 4");
  EXPECT_EQ(COleDateTime(values.Find(kDate)->date).Format("%Y-%m-%d"), "2008-12-24");
  EXPECT_EQ(COleDateTime(values.Find(kTime)->date).Format("%H:%M:%S"), "23:50:10");

  // Nothing but the line feed follows "vom", so there is neither a date nor a time; the cycle
  // begun by the first line must still give a record.
  Steriliser steriliser;
  steriliser.Feed("Sterilisator: HST\nProgramm 4 vom\n");
  ASSERT_EQ(steriliser.Records(), 1u);
  EXPECT_FALSE(steriliser.Data().GetProperty(format::process_data::kStart.id, sofNoCreate).HasValue())
      << "no readable date or time: no start is written";
}

// A data line before the program line has no date to be measured from: it
// gives no sample (none at 30 December 1899) and is kept as text.
TEST(Holzner, ADataLineBeforeTheProgramLineIsKeptAsText) {
  Steriliser steriliser;
  steriliser.Feed("Sterilisator: HST\n23:40:00#100#a#b#c#d#1#2#3\n");
  ASSERT_EQ(steriliser.Records(), 1u);
  const std::string dump = steriliser.Dump();
  EXPECT_NE(dump.find(DumpedText("23:40:00#100#a#b#c#d#1#2#3\n")), std::string::npos);
  // The check looks for the absence of a stream by name, so it would also pass if the stream were
  // renamed; keep the name in step with the record format.
  EXPECT_EQ(dump.find("stream \"0209.TimeLine\""), std::string::npos) << "no sample";
}

// The first tick comes at 59 s, inside the 60 s allowed for a recording, the second at 61 s, past
// it. The last step goes 1 ms over the 10 s that the connected state lasts.
TEST(Holzner, SilenceCancelsTheProgramAndThenDisconnects) {
  Steriliser steriliser;
  steriliser.Feed(kHeader);
  steriliser.Host().Clock().Advance(59000);
  steriliser.Host().Tick();
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkRecording);
  steriliser.Host().Clock().Advance(2000);
  steriliser.Host().Tick();
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkConnected);
  steriliser.Host().Clock().Advance(10001);
  steriliser.Host().Tick();
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkDisconnected);
}

// Only the program's closing message shows that it ran to its end: a
// printout that stops before it, at any line, is a cancelled program.
TEST(Holzner, APrintoutCutOffBeforeItsEndIsCancelledByTheSilence) {
  // Each text in the list is the end of the last line that is fed; "um 23:50:10" is the tail of
  // the program line, so that line is fed whole.
  const std::string printout = ReadFixture(kFixtures + "fixtures/short_cycle.txt");
  for (const char* last_line : {"Sterilisator: HST 6\n", "Chargen Nummer: 4711\n", "um 23:50:10\n",
                                "00:05:00#134#####3100#80#3####98\n", "!Sterilisieren ENDE\n", "Temp ok\n"}) {
    SCOPED_TRACE(last_line);
    const std::size_t cut = printout.find(last_line);
    // Without this stop, npos plus the text's length would wrap round to a small number, and the
    // test would feed a few characters instead of failing.
    ASSERT_NE(cut, std::string::npos);
    Steriliser steriliser;
    steriliser.Feed(printout.substr(0, cut + std::string(last_line).size()));
    // The record exists while the recording is still running; the silence changes its stage, not
    // the number of records.
    EXPECT_EQ(steriliser.Records(), 1u);
    steriliser.Host().Clock().Advance(60001);
    steriliser.Host().Tick();
    ASSERT_EQ(steriliser.Host().GetLinkState(), kLinkConnected);
    EXPECT_EQ(steriliser.Stage(), 2u);
  }
}

TEST(Holzner, BadInputStillGivesARecordAsFarAsTheDataGoes) {
  Steriliser steriliser;
  // A second "Sterilisator:" line must not open a second record. The zero byte is added as a
  // character of its own, because inside a literal it would end the text when converted to a
  // string.
  std::string input = std::string(kHeader) + "Sterilisator: HST\n" + "23:55:00#1" + '\0' + "20#a\n";
  // A line of 300000 separators tests a unit far beyond normal size, and the final "23:5" is a
  // unit that never gets its line feed.
  input += std::string(300000, '#') + "\n!Sterilisieren\n23:5";
  steriliser.Feed(input);
  ASSERT_EQ(steriliser.Records(), 1u);
  // The message after the oversized line is still understood: the stage is 5, sterilisation, while
  // the cycle runs.
  EXPECT_EQ(steriliser.Stage(), 5u);
  steriliser.Host().Clock().Advance(60001);
  steriliser.Host().Tick();
  EXPECT_EQ(steriliser.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(std::string(format::Read(steriliser.Data(), format::process_data::kProgramName).GetString()),
            "Programm 4");
}

}  // namespace
}  // namespace kelo::parsers::holzner
