// The HC50 parser on the test host: the golden records of a cycle's
// replies however they are cut, the values they must carry, when records
// start and end, and the replies that must start nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "parsers/duerr_generic/duerr_families.h"
#include "parsers/duerr_generic/tests/duerr_test_support.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::duerr {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/duerr_generic/tests/";
// Longer than the recording time-out, which ends the last record.
constexpr ULONGLONG kPastRecordingTimeout = 1200001;

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<DuerrHc50Family>>(); }

// Gives records the two HC50 sensors, which the sample checks look up as Sensor01 and Sensor02.
const kelo::parsers::testing::RecordPreparer AddSensors = testing::WithSensors(kHc50Sensors);

std::string Fixture(const char* name) { return ReadFixture(kFolder + "fixtures/" + name); }

// DumpedText first puts the line into the dump's own spelling, so callers can pass text with line
// breaks as it is.
bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

// A complete status reply; the three closing braces end the inner object, the section and the
// reply. The program name goes in unescaped, so it must hold no quote or backslash. std::to_string
// writes six decimals: 134.0 is sent as 134.000000.
std::string Status(int lot, const char* program, int phase, double temperature) {
  return "{\"KeloDataStatus\":{\"name\":\"ProgramProgress\",\"object\":{\"lot\":" + std::to_string(lot) +
         ",\"programName\":\"" + program + "\",\"programPhase\":" + std::to_string(phase) +
         ",\"timeRunning\":30,\"temperature\":" + std::to_string(temperature) + ",\"pressure\":2.0}}}";
}

// The lot number of the reply ends up here: lot 17 reads as 17.
ULONG CycleCounter(const CParserOnHost& device) {
  return format::Read(device.Section(format::Section::Information), format::information::kCycleCounter);
}

// The whole cycle, with its report PDF, whole and byte by byte; a lot's
// status and report also split at every byte (a small fixture, as every
// split is a replay of its own). No clock time passes between the pieces:
// a record starts at the time of its status.
TEST(DuerrHc50, TheCycleGivesTheGoldenRecordsHoweverItIsCut) {
  // Checks the PDF fixture itself before anything is compared with it. This needs the qpdf tool on
  // the path; without it the command fails and the test stops here.
  ASSERT_EQ(std::system(("qpdf --check '" + kFolder + "fixtures/hc50_report.pdf' > /dev/null").c_str()), 0);
  // Two records, because the fixture ends with the status of a further lot: that status starts the
  // second one, which finish_ms then ends by time-out.
  ExpectGoldenHoweverCut({.factory = Make,
                          .fixture = Fixture("hc50_cycle.json"),
                          .golden_path = kFolder + "golden/hc50_cycle.dump",
                          .finish_ms = kPastRecordingTimeout,
                          .prepare = AddSensors,
                          .records = 2,
                          .every_split = false,
                          .tick_ms = 0});
  // records and every_split stay at their defaults here. The dump comes back so that one property
  // can be checked by name below, apart from the comparison with the golden file.
  const std::string lot = ExpectGoldenHoweverCut({.factory = Make,
                                                  .fixture = Fixture("hc50_lot.json"),
                                                  .golden_path = kFolder + "golden/hc50_lot.dump",
                                                  .finish_ms = kPastRecordingTimeout,
                                                  .prepare = AddSensors,
                                                  .tick_ms = 0});
  EXPECT_NE(lot.find("property 10 vt 8 = ok (E}1)\n"), std::string::npos) << "a brace inside a string closes nothing";
}

TEST(DuerrHc50, TheRecordCarriesProgramLotSamplesResultAndReportText) {
  CParserOnHost device(Make(), AddSensors);
  const std::string cycle = Fixture("hc50_cycle.json");
  // Up to the status of the next lot, which starts the second record.
  device.Feed(cycle.substr(0, cycle.rfind("{\"KeloDataStatus\"")));
  // The readers below show the latest record. At this point that is still the first one; after the
  // second Feed the same calls read the record of lot 18.
  ASSERT_EQ(device.Records(), 1u);
  // The literal is in two pieces because a hex escape takes in every hex digit after it: in
  // "\xb0C" the C would become part of the escape.
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "134\xb0" "C Standard");
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "HC50-0042");
  EXPECT_EQ(CycleCounter(device), 17u);
  // Samples are whole tenths. 134.2 has no exact binary form, so scaling that cuts off instead of
  // rounding could lose the last tenth.
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{985, 1342})) << "134.2 is 1342, not 1341";
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{12, 31}));
  EXPECT_EQ(device.Text(format::process_data::kResult), "ok");
  EXPECT_EQ(device.Stage(), 1u) << "ended succeeded with the whole PDF";
  const std::string dump = device.Dump();
  EXPECT_TRUE(Holds(dump, "HC50 Bericht\nCharge 17\n\nErgebnis: OK\n")) << "670 lies a line further down";

  // The same rfind as above, so the two pieces make up the fixture without gap or overlap.
  device.Feed(cycle.substr(cycle.rfind("{\"KeloDataStatus\"")));
  ASSERT_EQ(device.Records(), 2u);
  EXPECT_EQ(CycleCounter(device), 18u);
  // A name such as PROG_QUICK_134 has a text of its own; PROG_X has none and appears behind
  // "Program: ".
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Program: PROG_X") << "the name as the argument";
}

// Any change of lot starts a record, not only a higher number: 18 followed by 17 gives two
// records, the last with counter 17. Repeating a lot continues the open record.
TEST(DuerrHc50, ANewBatchNumberStartsTheNextRecord) {
  struct Case {
    const char* what;
    std::vector<int> lots;
    std::size_t records;
    ULONG counter;  // of the last record
  } cases[] = {
      {"the same lot twice", {17, 17}, 1, 17},
      {"a further lot", {17, 17, 18}, 2, 18},
      {"back to an earlier lot", {18, 17}, 2, 17},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), AddSensors);
    // No Wait follows, so the counts include the last record while it is still open.
    for (int lot : c.lots) device.Feed(Status(lot, "PROG_QUICK_134", 31, 134.0));
    EXPECT_EQ(device.Records(), c.records) << c.what;
    EXPECT_EQ(CycleCounter(device), c.counter) << c.what;
    EXPECT_EQ(device.Text(format::process_data::kProgramName), "134\xb0" "C B Flash") << c.what;
  }
  // A device's program name stands in the text as it is, never read as a
  // format.
  CParserOnHost named(Make(), AddSensors);
  named.Feed(Status(17, "%s%n%x", 31, 134.0));
  EXPECT_EQ(named.Text(format::process_data::kProgramName), "Program: %s%n%x");
  // The record the further lot ended did not succeed: it had no report.
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Status(17, "PROG_QUICK_134", 31, 134.0));
  device.Feed(Status(18, "PROG_QUICK_134", 31, 134.0));
  // An ASSERT, since front() below must not be called on an empty list.
  ASSERT_EQ(device.Host().Records().size(), 2u);
  // The host's readers show the latest record, so the earlier one is taken from the list and its
  // stage read from its storage, process data lying inside the device section.
  const CKeloStorage first = device.Host().Records().front();
  // Stage 2, against the 1 of a cycle whose report arrived whole.
  EXPECT_EQ(format::Read(first.GetStorage(format::SectionClass(format::Section::Device))
                             .GetStorage(format::SectionClass(format::Section::ProcessData)),
                         format::process_data::kStage),
            2u);
}

TEST(DuerrHc50, RepliesThatAreBrokenOrHaveNoLotStartNothing) {
  // Starts a record when sent as it is, so the cases built from it fail through their one change:
  // a program name without quotes, or an object wrapped around the reply.
  const std::string good = Status(17, "PROG_QUICK_134", 31, 134.0);
  struct Case {
    const char* what;
    std::string input;
    const char* log;
  } cases[] = {
      {"broken JSON", good.substr(0, good.find(",\"programName")) + ",\"programName\":PROG}}}", "dropped"},
      {"a status without lot", "{\"KeloDataStatus\":{\"name\":\"ProgramProgress\",\"object\":{\"temperature\":1.0}}}",
       nullptr},
      {"the lot outside the reply's object", "{\"KeloDataStatus\":{\"name\":\"x\",\"lot\":17}}", nullptr},
      {"a section inside another", "{\"x\":" + good + "}", nullptr},
  };
  // Each case gets a new parser, so input left over from one cannot affect the next.
  for (const Case& c : cases) {
    CParserOnHost device(Make(), AddSensors);
    ::testing::internal::CaptureStderr();
    device.Feed(c.input);
    // Ends the capture begun before Feed. googletest allows one stderr capture at a time, so it
    // must be closed before the next case opens its own.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(device.Records(), 0u) << c.what;
    // Only the broken JSON has to be reported as dropped; where log is null the output is not
    // checked.
    if (c.log != nullptr) {
      EXPECT_NE(log.find(c.log), std::string::npos) << c.what << ": " << log;
    }
  }
}

// The result text joins two fields: the program's result, then the error in brackets. An empty
// error adds no brackets, and an error alone stands without a leading space.
TEST(DuerrHc50, TheReportGivesItsResultAndErrorText) {
  struct Case {
    const char* report;
    const char* result;
  } cases[] = {
      {"{\"programEndResult\":\"OK\",\"error\":\"\"}", "OK"},
      {"{\"error\":\"E 12\"}", "(E 12)"},
      {"{\"programEndResult\":\"FAILED\",\"error\":\"E 12\"}", "FAILED (E 12)"},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), AddSensors);
    // The status opens the record that the report's result then goes into.
    device.Feed(Status(17, "PROG_QUICK_134", 31, 134.0));
    device.Feed(std::string("{\"KeloDataReport\":{\"name\":\"Report\",\"object\":") + c.report + "}}");
    // Moves the clock one millisecond past the recording time-out of 1200000, so the result is
    // read from a record that has ended.
    device.Wait(kPastRecordingTimeout);
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result) << c.report;
  }
}

}  // namespace
}  // namespace kelo::parsers::duerr
