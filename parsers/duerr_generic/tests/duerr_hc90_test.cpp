// The HC90 parser on the test host: the golden record of a session however
// it is cut, the batch rule, the silence that ends a record, and the
// messages it passes over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "parsers/duerr_generic/duerr_families.h"
#include "parsers/duerr_generic/tests/duerr_test_support.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::duerr {
namespace {

namespace format = kelo::record_format;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/duerr_generic/tests/";
// Two minutes and one millisecond, in the milliseconds that Wait takes.
constexpr ULONGLONG kPastRecordingTimeout = 120001;

// Builds a new parser on each call, so no lot, serial number or sample carries over from one case
// to the next.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<DuerrHc90Family>>(); }

const kelo::parsers::testing::RecordPreparer AddSensors = testing::WithSensors(kHc90Sensors);

// The lot as the device's JSON writes it: a number, a float or a string.
std::string Progress(const std::string& lot, const std::string& timestamp, double temperature = 134.0) {
  // The lot is pasted in without quotes, so the caller chooses its JSON type: 42, 42.0 or "42"
  // with the quotes in the argument. std::to_string writes six decimals, so 134.0 arrives as
  // 134.000000.
  return "{\"method\":\"update_ProgramProgress2\",\"params\":{\"lot\":" + lot +
         ",\"programId\":5,\"programPhase\":8,\"pressure\":2.0,\"temperature\":" + std::to_string(temperature) +
         ",\"timestamp\":\"" + timestamp + "\"}}";
}
// Carries neither lot nor timestamp: traffic on the line that is no progress.
const std::string kPing = "{\"result\":true,\"id\":\"RpcPingServer\"}";

ULONG CycleCounter(const CParserOnHost& device) {
  return format::Read(device.Section(format::Section::Information), format::information::kCycleCounter);
}

TEST(DuerrHc90, TheSessionGivesTheGoldenRecordHoweverItIsCut) {
  const std::string dump = ExpectGoldenHoweverCut({.factory = Make,
                                                   .fixture = ReadFixture(kFolder + "fixtures/hc90_session.json"),
                                                   .golden_path = kFolder + "golden/hc90_session.dump",
                                                   .prepare = AddSensors,
                                                   .tick_ms = 0});
  // Lot 41 was running when the parser started: only 42 is recorded.
  EXPECT_NE(dump.find("property 12 vt 19 = 42\n"), std::string::npos);
  // In the dump, vt is the VARIANT type: 8 is a string, 19 an unsigned 32-bit number and 7, looked
  // for in the silence test, a date.
  EXPECT_NE(dump.find("property 9 vt 8 = Universal\n"), std::string::npos);
  EXPECT_NE(dump.find("property 10 vt 8 = OK\n"), std::string::npos);
  EXPECT_NE(dump.find("property 7 vt 19 = 1\n"), std::string::npos) << "succeeded";
  // 134 and 3.04 at factor 100.
  EXPECT_NE(dump.find("stream \"Sensor01\" 4 bytes: X4\\x00\\x00\n"), std::string::npos) << dump;
  // 3.04 becomes 304 = 0x130, stored low byte first as 30 01 00 00, and the byte 30 prints as the
  // character 0. In the same way 134 becomes 13400 = 0x3458, whose bytes 58 34 print as X4.
  EXPECT_NE(dump.find("stream \"Sensor04\" 4 bytes: 0\\x01\\x00\\x00\n"), std::string::npos) << dump;
  // The byte E9 is the letter é in Windows-1252, so the text is expected converted, not as the two
  // UTF-8 bytes C3 A9.
  EXPECT_NE(dump.find(kelo::parsers::testing::DumpedText("Lot 42 \xe9")), std::string::npos)
      << "the report's UTF-8 text";
}

TEST(DuerrHc90, SilenceOfMoreThanTenMinutesEndsTheRecordAtTheNextMessage) {
  CParserOnHost device(Make(), AddSensors);
  // Fed before a record exists; the serial number S7 has to be kept until lot 42 starts one.
  device.Feed("{\"jsonrpc\":\"2.0\",\"result\":{\"sn\":\"S7\"},\"error\":null,\"id\":\"RpcConnect\"}");
  device.Feed(Progress("41", "2024-03-01T09:00:00"));
  // Lot 41 only sets the number to compare with; 42 is higher and starts the record.
  device.Feed(Progress("42", "2024-03-01T09:00:10"));
  EXPECT_EQ(device.Records(), 1u);
  // Pings every minute keep the record from its time-out; 600 seconds
  // without progress are not yet silence.
  for (int minute = 1; minute <= 10; ++minute) {
    device.Wait(60000);
    device.Feed(kPing);
  }
  // The count of silence starts again here, so the next ten pings end at exactly 600 seconds and
  // not at 1200.
  device.Feed(Progress("42", "2024-03-01T09:00:10"));  // the same sample again: no sample, but progress
  for (int minute = 1; minute <= 10; ++minute) {
    device.Wait(60000);
    device.Feed(kPing);
  }
  // Taken at exactly 600 seconds, to show that the limit itself does not yet end the record.
  const std::string running = device.Dump();
  EXPECT_EQ(running.find("property 5 vt 7"), std::string::npos) << "no end yet";
  device.Wait(1000);
  // The 601st second passes without input, so this ping is the message at which the end is
  // noticed.
  device.Feed(kPing);
  const std::string ended = device.Dump();
  EXPECT_NE(ended.find("property 5 vt 7"), std::string::npos) << "601 s of silence end it";
  // Three progress messages went in, but lot 41's came before the record and the last one repeats
  // a timestamp, which leaves one sample: 134.0 at factor 100.
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{13400})) << "one sample per timestamp";
  // Progress sends programId 5, which the record shows as this name.
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Fast");
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "S7") << "from the connect reply";
  const std::string golden = kFolder + "golden/hc90_silence.dump";
  // With the variable set, the file is written anew from this run, and the comparison below then
  // passes by itself. The temporary stream closes at the end of the statement, so the file is
  // complete before it is read back.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << ended;
  EXPECT_EQ(ended, ReadFixture(golden));
}

TEST(DuerrHc90, OnlyAHigherReadableBatchNumberStartsARecord) {
  const std::string huge(56, '1');
  // The first readable lot only sets the starting point. In 41, 42, 42, 43 the first 42 and the 43
  // each start a record and the repeated 42 does not, which gives two records with 43 as the last
  // counter.
  struct Case {
    const char* what;
    std::vector<std::string> lots;
    std::size_t records;
    ULONG counter;
  } cases[] = {
      {"the first progress after the start", {"41"}, 0, 0},
      {"the next lot", {"41", "42"}, 1, 42},
      {"a lower lot", {"42", "41"}, 0, 0},
      {"two further lots", {"41", "42", "42", "43"}, 2, 43},
      {"a float lot, cut", {"41", "42.0"}, 1, 42},
      {"a lot as text", {"41", "\"42\""}, 1, 42},
      // Past a 64-bit integer, or past the counter's int (2^32 + 42 would
      // wrap to 42): not taken, and the next readable lot still counts.
      {"a lot of 56 digits", {"41", huge, "42"}, 1, 42},
      {"a float lot past 2^63", {"41", "1e55"}, 0, 0},
      {"a text lot past a double", {"41", "\"1e400\"", "42"}, 1, 42},
      {"a text lot that is no number", {"41", "\"nan\"", "42"}, 1, 42},
      {"a lot past the counter", {"41", "4294967338"}, 0, 0},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), AddSensors);
    int second = 0;
    // The second is appended as one digit, which gives a valid time for up to ten lots per case.
    // Each message gets its own timestamp, so none passes for a repeated sample.
    for (const std::string& lot : c.lots) device.Feed(Progress(lot, "2024-03-01T09:00:0" + std::to_string(second++)));
    EXPECT_EQ(device.Records(), c.records) << c.what;
    // Without a record there is no counter to read; the zeros in those rows are not compared.
    if (c.records != 0) {
      EXPECT_EQ(CycleCounter(device), c.counter) << c.what;
    }
  }
}

TEST(DuerrHc90, PreviewsGiveTheResultAndMessagesWithAnErrorArePassedOver) {
  // The text ABORT_USER is translated, LEAK is kept as it stands, and a number other than 0 is
  // shown as a number. An error object makes the message count for nothing, so the result stays
  // empty and the record is not a success, while "error":null equals no error at all.
  struct Case {
    std::string message;
    const char* result;
    ULONG stage;  // 1 succeeded, 2 not
  } cases[] = {
      {"{\"method\":\"update_ReportPreviewObject\",\"params\":{\"result\":\"ABORT_USER\"}}", "User abort", 2},
      {"{\"method\":\"update_ReportPreviewObject\",\"params\":{\"result\":0}}", "OK", 1},
      {"{\"method\":\"update_VacuumTestPreviewObject\",\"params\":{\"result\":\"LEAK\"}}", "LEAK", 2},
      {"{\"method\":\"update_ReportPreviewObject\",\"params\":{\"result\":7}}", "Result: 7", 2},
      {"{\"method\":\"update_ReportPreviewObject\",\"error\":{\"code\":3},\"params\":{\"result\":0}}", "", 2},
      {"{\"method\":\"update_ReportPreviewObject\",\"error\":null,\"params\":{\"result\":0}}", "OK", 1},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), AddSensors);
    // All three messages arrive in one delivery and must be cut apart. Lot 42 has to come before
    // the preview, so that a record is open to take the result.
    device.Feed(Progress("41", "2024-03-01T09:00:00") + Progress("42", "2024-03-01T09:00:01") + c.message);
    device.Wait(kPastRecordingTimeout);
    // An ASSERT, because the text and the stage below are read from this record.
    ASSERT_EQ(device.Records(), 1u) << c.message;
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result) << c.message;
    EXPECT_EQ(device.Stage(), c.stage) << c.message;
  }
}

TEST(DuerrHc90, PhasesProgramsAndTimestampsReadAsTheDeviceMeansThem) {
  EXPECT_EQ(CTokenAssemblyDuerrHc90::PhaseText(8), "Done");
  // Two phase numbers share one text; a number without a text is shown with its value, as 99
  // below.
  EXPECT_EQ(CTokenAssemblyDuerrHc90::PhaseText(25), "Done");
  EXPECT_EQ(CTokenAssemblyDuerrHc90::PhaseText(99), "Unknown: 99");
  EXPECT_EQ(CTokenAssemblyDuerrHc90::ProgramText(-1), "Invalid");
  EXPECT_EQ(CTokenAssemblyDuerrHc90::ProgramText(12), "Unknown: 12");
  // The id with three n counts as a connect reply, as does the RpcConnect fed in the silence test.
  EXPECT_EQ(CTokenAssemblyDuerrHc90::TypeOf("RpcConnnect"), CTokenAssemblyDuerrHc90::kConnect);
  EXPECT_EQ(CTokenAssemblyDuerrHc90::TypeOf("12update"), CTokenAssemblyDuerrHc90::kUnknown);
  DATE full = 0;
  DATE spaced = 0;
  ASSERT_TRUE(CTokenAssemblyDuerrHc90::ReadTimestamp("2024-03-05T14:07:09", &full));
  // The same moment without separators has to give exactly the same DATE, so the two are compared
  // without a tolerance.
  ASSERT_TRUE(CTokenAssemblyDuerrHc90::ReadTimestamp("20240305 140709", &spaced));
  EXPECT_EQ(full, spaced);
  DATE day = 0;
  ASSERT_TRUE(CTokenAssemblyDuerrHc90::ReadTimestamp("2024-03-05", &day));
  // A date without a time is accepted and lies before 14:07:09 of its day.
  EXPECT_LT(day, full);
  EXPECT_FALSE(CTokenAssemblyDuerrHc90::ReadTimestamp("", &day));
  // A single character that is no digit fails the whole text.
  EXPECT_FALSE(CTokenAssemblyDuerrHc90::ReadTimestamp("2024-03-0x", &day));
}

}  // namespace
}  // namespace kelo::parsers::duerr
