// The IC Medical CDE answers: their lines one at a time against the tokens
// they give, the labels of every language, a polled cycle against its
// golden record however it is cut, and input a device should never send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/testing/test_host.h"
#include "parsers/icmedical_cde/icmedical_cde_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/icmedical_cde/icmedical_expressions.h"
#include "parsers/icmedical_cde/token_assembly_icmedical.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::icmedical::CTokenAssemblyIcMedicalCde;

namespace kelo::parsers::icmedical {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

// Fixtures and golden records are read from the source tree, so the tests do not depend on the
// working directory.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/icmedical_cde/tests/";
// The names follow the sensor numbers, not the array index: kS4 is entry 3. Entry 2 has no
// constant because no line feeds it.
const std::string kS1 = kSensors[0].identifier;
const std::string kS2 = kSensors[1].identifier;
const std::string kS4 = kSensors[3].identifier;
const std::string kS5 = kSensors[4].identifier;
const std::string kS6 = kSensors[5].identifier;

// The replay tests build a whole parser from IcMedicalFamily, with its settings and sensors; the
// line tests feed a bare CTokenAssemblyIcMedicalCde.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<IcMedicalFamily>>;

// Feeds the steps in order to one assembly, so mode, open cycle and half-filled sample carry over
// from step to step and from one call to the next. A line for which the handler emits nothing is
// expected as "25=false".
void Expect(CTokenAssemblyIcMedicalCde& assembly, const std::vector<Step>& steps) {
  for (const Step& step : steps) EXPECT_EQ(Feed(assembly, step.line), step.tokens) << step.line;
}

// One set of actual values of an open cycle and the sample it gives.
std::vector<Step> ActualValues(const std::string& counter) {
  // Temperatures are scaled by 10 and conductances by 1000: 45,5 gives 455 and 0,012 gives 12.
  // Comma and dot both serve as the decimal sign, and the five values leave as one token.
  Tokens sample = {kS1 + "=455 " + kS2 + "=500 " + kS4 + "=12 " + kS5 + "=20 " + kS6 + "=30"};
  // The counter must be the number already open, in actual-values mode. A new number would add the
  // opening tokens to the first step, and in another mode the readings would not be collected.
  return {
      {"Zyklusnummer : " + counter, {"2=" + counter}},
      {"Kammertemperatur : 45,5", {"25=false"}},
      {"Heizungstemperatur : 50.0", {"25=false"}},
      {"Klarwasserleitwert : 0,012", {"25=false"}},
      {"Leitwert nach Tab : 0.020", {"25=false"}},
      {"Leitwert nach Desi : 0.030", sample},
  };
}

// To the C++ compiler the patterns are plain text; a malformed one shows only when the expression
// itself is compiled at run time.
TEST(IcMedicalCdeTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyIcMedicalCde>(Expressions());
}

// Follows last_counter_ through three cases: no number yet, the same number again and a different
// one. The first and the last open a cycle; the repeat gives just its counter token.
TEST(IcMedicalCdeTest, TheFirstCycleNumberOpensACycleAndOnlyANewOneOpensTheNext) {
  CManagedObjectPtr<CTokenAssemblyIcMedicalCde> assembly(new CTokenAssemblyIcMedicalCde);
  // The unit number needs no open cycle, but the reading and the stage do. The date line still
  // leaves its date and time behind, and number 41 takes its start from them. A time alone is a
  // fraction of day zero, hence 30.12.1899.
  Expect(*assembly, {
                     // Before any request echo: values go out, nothing is collected.
                     {"Unit no. : X7", {"1=X7"}},
                     {"Kammertemperatur : 45,5", {"25=false"}},
                     {"<GET ACT>", {"25=false"}},
                     {"2024-03-01 10:00 *** - Vorsp", {"25=false"}},
                     {"Zyklusnummer : 41",
                      {"0=false", "0=true", "16=01.03.2024 00:00:00", "17=30.12.1899 10:00:00", "2=41"}},
                 });
  // Number 41 is already the last counter, so no second start is emitted and the five readings
  // complete a sample.
  Expect(*assembly, ActualValues("41"));
  // The line at 10:06 has no stage text after its stars and dash, yet its time is stored and
  // becomes the start of cycle 42. After the error line the mode is no longer actual values, so
  // the next reading is ignored.
  Expect(*assembly, {
                     {"2024-03-01 10:05 *** - Desinfektion", {"26=Desinfektion"}},
                     {"2024-03-01 10:06 *** - ", {"25=false"}},
                     // Four values and a new cycle number: no sample.
                     {"Kammertemperatur : 45,5", {"25=false"}},
                     {"Heizungstemperatur : 50.0", {"25=false"}},
                     {"Klarwasserleitwert : 0,012", {"25=false"}},
                     {"Leitwert nach Tab : 0.020", {"25=false"}},
                     {"cyclus nummer : 42",
                      {"0=false", "0=true", "16=01.03.2024 00:00:00", "17=30.12.1899 10:06:00", "2=42"}},
                     // A value that is no number leaves the set incomplete.
                     {"Kammertemperatur : ,", {"25=false"}},
                     {"Heizungstemperatur : 50.0", {"25=false"}},
                     {"Klarwasserleitwert : 0,012", {"25=false"}},
                     {"Leitwert nach Tab : 0.020", {"25=false"}},
                     {"Leitwert nach Desi : 0.030", {"25=false"}},
                     // An error line drops what the answer collected.
                     {"Kammertemperatur : 45,5", {"25=false"}},
                     {"Error : 7", {"25=false"}},
                     {"Heizungstemperatur : 50.0", {"25=false"}},
                 });
}

// Repeated log lines are written once, undated ones first, and a line without a colon is left out.
// "ok " counts as success after trimming and upper-casing; "OK." does not, because of its full
// stop.
TEST(IcMedicalCdeTest, TheLogsDistinctLinesAreWrittenWhenTheNextActualValuesAreAsked) {
  CManagedObjectPtr<CTokenAssemblyIcMedicalCde> assembly(new CTokenAssemblyIcMedicalCde);
  // No date line has come yet, so the cycle opens without the start tokens 16 and 17.
  Expect(*assembly, {{"<GET ACT>", {"25=false"}}, {"Zyklusnummer : 7", {"0=false", "0=true", "2=7"}}});
  // Results and cycle numbers give their tokens as they arrive, repeats included; just the text
  // lines wait for the next actual-values request. That request also ends the cycle, so the later
  // log finds none open.
  Expect(*assembly, {
                     {"<GET LOG-3>", {"25=false"}},
                     {"Zyklusnummer : 7", {"2=7"}},
                     {"2024-03-01 10:00 Start ", {"25=false"}},
                     {"Ergebnis : ok ", {"7=ok", "6=true"}},
                     {"Result : OK.", {"7=OK."}},
                     {"2024-03-01 10:00 Start ", {"25=false"}},
                     {"Ergebnis : ok ", {"7=ok", "6=true"}},
                     {"no colon here", {"25=false"}},
                     {"<GET ACT>",
                      {"12=Zyklusnummer : 7", "12=Ergebnis : ok", "12=Result : OK.", "12=\n",
                       "12=2024-03-01 10:00 Start", "0=false"}},
                     // The cycle is closed: a later log collects nothing.
                     {"<GET LOG-0>", {"25=false"}},
                     {"2024-03-01 10:00 Start", {"25=false"}},
                     {"<GET ACT>", {"25=false"}},
                 });
  // A log of dated lines only: no line feed before them.
  Expect(*assembly, {{"Zyklusnummer : 8", {"0=false", "0=true", "16=01.03.2024 00:00:00", "17=30.12.1899 10:00:00", "2=8"}},
                  {"<GET LOG-0>", {"25=false"}},
                  {"2024-03-01 10:20 Ende", {"25=false"}},
                  {"<GET ACT>", {"12=2024-03-01 10:20 Ende", "0=false"}}});
}

// Each case swaps one German label for another language's and expects the same sample, which shows
// that the label reaches the right sensor.
TEST(IcMedicalCdeTest, EveryLanguagesLabelsFeedTheirSensor) {
  // The German labels of one set of actual values, in sensor order.
  const std::vector<std::string> german = {"Kammertemperatur", "Heizungstemperatur", "Klarwasserleitwert",
                                           "Leitwert nach Tab", "Leitwert nach Desi"};
  struct Case {
    std::string label;
    std::size_t index;  // the German label it stands for
  } cases[] = {
      {"Temp\xE9rature de la chambre", 0},
      {"Hazne s\x9B" "cakl\x9B\x99\x9B", 0},
      {"Is\x9Bt\x9B" "c\x9B s\x9B" "cakl\x9B\x99\x9B", 1},
      {"Przewodno\x8F\x87 czystej wody", 2},
      {"Valeur de r\xE9" "f\xE9rence apr\xE8s tablette", 3},
      {"Desi' ye g\xF6re iletkenlik", 4},
  };
  // Every reading is 1,5: times 10 it gives 15 for the temperatures, times 1000 it gives 1500 for
  // the conductances.
  const std::string sample = kS1 + "=15 " + kS2 + "=15 " + kS4 + "=1500 " + kS5 + "=1500 " + kS6 + "=1500";
  for (const Case& c : cases) {
    CManagedObjectPtr<CTokenAssemblyIcMedicalCde> assembly(new CTokenAssemblyIcMedicalCde);
    // Both lines are needed before the readings: the request sets the mode and the number opens
    // the cycle.
    Feed(*assembly, "<GET ACT>");
    Feed(*assembly, "Cycle number : 1");
    Tokens last;
    // Only the tokens of the fifth line are kept, since that line releases the sample. An
    // unrecognised label would leave four values and no sample.
    for (std::size_t i = 0; i < german.size(); ++i) last = Feed(*assembly, (i == c.index ? c.label : german[i]) + " : 1,5");
    EXPECT_EQ(last, (Tokens{sample})) << c.label;
  }
}

TEST(IcMedicalCdeTest, APolledCycleGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase poll{MakeParser, ReadFixture(kFolder + "fixtures/icmedical_cycle.txt"),
                  kFolder + "golden/icmedical_cycle.dump", 0,
                  kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  poll.tick_ms = 0;
  std::string record = ExpectGoldenHoweverCut(poll);
  // These checks name single values in the record besides the comparison with the golden file. The
  // vt numbers are VARIANT types: 7 is VT_DATE and 19 is VT_UI4.
  EXPECT_NE(record.find("property 4 vt 7 = 3/1/2024 10:00:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 12 vt 19 = 41\n"), std::string::npos);
  EXPECT_NE(record.find("stream \"Sensor01\" 4 bytes"), std::string::npos);
  // Each text ends with a line feed in the record. The separator token is itself a line feed, so
  // two empty lines stand between the undated and the dated part.
  EXPECT_NE(record.find(DumpedText("Ergebnis : ok\n\n\n2024-03-01 10:10 Ende\n") + "\n"), std::string::npos);
}

// Every input holds one cycle number, so one record is expected whether the poll is cut short,
// interrupted or sent twice.
TEST(IcMedicalCdeTest, InputNoDeviceShouldSendStillGivesTheRecordAsFarAsItGoes) {
  std::string poll = ReadFixture(kFolder + "fixtures/icmedical_cycle.txt");
  // A line of three zero bytes, then one of 1048576 characters without a colon, which the handler
  // ignores.
  std::string garbage = std::string(3, '\0') + "\r\n" + std::string(1 << 20, 'x') + "\r\n";
  struct Case {
    const char* name;
    // A std::string keeps its length, so the zero bytes do not end the input early.
    std::string bytes;
    std::size_t records;
  } cases[] = {
      // Cut off in the log: the record holds the sample and ends unfinished.
      {"cut off", poll.substr(0, poll.find("Ergebnis")), 1},
      {"garbage between the answers",
       garbage + poll.substr(0, poll.find("<GET LOG-0>")) + garbage + poll.substr(poll.find("<GET LOG-0>")), 1},
      {"answers repeated", poll + poll, 1},
  };
  for (const Case& c : cases) {
    kelo::parsers::testing::ReplayResult result =
        Replay(MakeParser, c.bytes, ReplayMode::kWhole, 0, 10, 0, kelo::parsers::regex::testing::SensorsPreparer(kSensors));
    // ASSERT rather than EXPECT, because the next checks read records[0], which must exist.
    ASSERT_EQ(result.records.size(), c.records) << c.name;
    EXPECT_NE(result.records[0].find("property 12 vt 19 = 41\n"), std::string::npos) << c.name;
    EXPECT_NE(result.records[0].find("stream \"Sensor01\""), std::string::npos) << c.name;
  }
}

// Replays the same poll as the golden test, but cut off, and lets the silence end the cycle.
TEST(IcMedicalCdeTest, APollCutOffEndsItsCycleCancelled) {
  GoldenCase poll{MakeParser, ReadFixture(kFolder + "fixtures/icmedical_cycle.txt"),
                  kFolder + "golden/icmedical_cycle.dump", 0,
                  kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  poll.tick_ms = 0;
  // 60001 is one more than the 60000 set for gcsRecordingTimeout in the family's settings.
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(poll, 60001);
}

}  // namespace
}  // namespace kelo::parsers::icmedical
