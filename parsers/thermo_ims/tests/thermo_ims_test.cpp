// The Thermo IMS parser on the test host: the keyword lines and their
// fields, the requests for identity and cycle data as the transport sends
// them, the status codes that end a cycle, a cycle over midnight by the
// clock, and the golden record however the stream is cut.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/line_units.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/thermo_ims/thermo_ims_family.h"
#include "parsers/thermo_ims/token_ims.h"

namespace kelo::parsers::ims {

using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::regex::RegexSensor;
using kelo::parsers::testing::ReplayMode;

// KELO_SOURCE_DIR comes from the build, so fixtures are found whatever the working directory is.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/thermo_ims/tests/";
// The host is prepared with the same three sensor keys that the ADD token stores its readings
// under.
constexpr RegexSensor kSensors[] = {{"Sensor01", kSensor01}, {"Sensor02", kSensor02}, {"Sensor03", kSensor03}};

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<ThermoImsFamily>>(); }

// Puts a fresh parser on a test host for each instance, so no cycle, flag or sent request carries
// over from one case to the next.
class Steriliser : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  Steriliser() : CParserOnHost(Make(), kelo::parsers::regex::testing::SensorsPreparer(kSensors)) {}
  // Gives all requests since the parser was made, not just those of the last Feed; expected lists
  // therefore grow from step to step.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const auto& item : Host().Sent()) sent.push_back(kelo::parsers::stream::TextOf(&item.value));
    return sent;
  }
  // The value is a fraction of a day; the midnight test multiplies it by 86400 to get seconds.
  double Duration() const {
    return Section(Section::ProcessData).GetProperty(format::process_data::kDuration.id).GetValueDouble();
  }
};

// Bypasses the line cutter: the text goes straight to the recogniser, so each test line carries
// its own line feed.
CTokenPtr TokenOf(const std::string& line) { return RecogniseIms(line.data(), static_cast<unsigned>(line.size())); }

// "Status Error 0 4" holds two keywords and must be a Status line, because Status comes first in
// the keyword table. "daten" and "status" in lower case cover the case rule, and the last line has
// no keyword at all.
TEST(ThermoIms, KeywordsAreFoundAnywhereInAnyCaseInTheirOrder) {
  struct Case {
    const char* line;
    int kind;
  } cases[] = {
      {"Status 0 4\n", kKindStatus},
      {"IMS: status 0 4\n", kKindStatus},
      {"Status Error 0 4\n", kKindStatus},
      {"ADD 12:00:00 1 2 3\n", kKindAdd},
      {"ID_IMS 65TC\n", kKindId},
      {"daten 1\n", kKindData},
      {"Error 42 door open\n", kKindError},
      {"IMS 1.2 bereit\n", CTokenStream::kKindRubbish},
  };
  for (const Case& c : cases) EXPECT_EQ(TokenOf(c.line)->GetKind(), c.kind) << c.line;
}

TEST(ThermoIms, FieldsGiveTheValuesAndAMissingOneIsLeftOut) {
  // The lambda returns by value, so the code is copied out before the temporary token is released.
  auto status = [](const std::string& line) { return static_cast<CTokenImsStatus&>(*TokenOf(line)).GetCode(); };
  EXPECT_EQ(status("Status 0 7\n"), 7u);
  // The code is field 2; in "Status 7" the 7 is field 1, so there is no code, and in the next line
  // x does not convert.
  EXPECT_FALSE(status("Status 7\n").has_value());
  EXPECT_FALSE(status("Status 0 x\n").has_value());

  // Fields are split at blanks, so "Fast Track" gives only "Fast". Without a program the text
  // starts with the comma of the temperature, and "Daten x" leaves both the number and the text
  // empty.
  struct DataCase {
    const char* line;
    std::optional<std::uint32_t> cycle;
    const char* program;
  } data[] = {
      {"Daten 17 a b 134 5 Universal\n", 17u, "Universal, 134\xB0, 5 min"},
      {"Daten 17 a b 134 5\n", 17u, ", 134\xB0, 5 min"},
      {"Daten 18 a b 121 15 Fast Track\n", 18u, "Fast, 121\xB0, 15 min"},
      {"Daten x\n", std::nullopt, ""},
  };
  for (const DataCase& c : data) {
    // The pointer keeps the token alive while the reference below is in use.
    const CTokenPtr held = TokenOf(c.line);
    const auto& token = static_cast<CTokenImsData&>(*held);
    EXPECT_EQ(token.GetCycle(), c.cycle) << c.line;
    EXPECT_EQ(token.GetProgram(), c.program) << c.line;
  }

  const CTokenPtr held = TokenOf("ADD 23:59:50 1210 -7 x\n");
  const auto& add = static_cast<CTokenImsAdd&>(*held);
  ASSERT_EQ(add.GetTime().GetStatus(), COleDateTime::valid);
  // The time is a bare fraction of a day: 86390 of 86400 seconds. No date is added at this level;
  // the recording state handles midnight.
  EXPECT_NEAR(static_cast<DATE>(add.GetTime()), (23 * 3600 + 59 * 60 + 50) / 86400.0, 1e-9);
  // Fields 2 and 3 give 1210 and -7. The third reading fails on its own and does not drop the
  // other two.
  EXPECT_EQ(add.Samples().Items().size(), 2u) << "x is no reading";
  EXPECT_EQ(static_cast<LONG>(add.Samples().Items().at(kSensor02)), -7);
  // Field 1 is expected to be the time, and "1210" does not convert to one.
  const CTokenPtr timeless = TokenOf("ADD 1210 2000\n");
  EXPECT_EQ(static_cast<CTokenImsAdd&>(*timeless).GetTime().GetStatus(), COleDateTime::invalid);
}

// No request before the time axis runs; then "I" with every status until
// the identity came, then "D" until the cycle data came, then none.
TEST(ThermoIms, TheRequestsAskForWhatTheRecordStillLacks) {
  // The cycle starts with the first line, but the axis only with the ADD line. That is why the
  // second status still sends nothing and the first "I" follows the status after the sample.
  Steriliser device;
  struct Step {
    const char* line;
    std::vector<std::string> sent;
  } steps[] = {
      {"Status 0 3\n", {}},
      {"Status 0 4\n", {}},
      {"ADD 10:00:00 1 2 3\n", {}},
      {"Status 0 4\n", {"I"}},
      {"Status 0 5\n", {"I", "I"}},
      {"ID_IMS 65TC-0815\n", {"I", "I"}},
      {"Status 0 5\n", {"I", "I", "D"}},
      {"Daten 17 a b 134 5 Universal\n", {"I", "I", "D"}},
      {"Status 0 6\n", {"I", "I", "D"}},
  };
  for (const Step& step : steps) {
    device.Feed(step.line);
    // Comparing the whole list also catches a request sent in a step that should send none, such
    // as an answer line.
    EXPECT_EQ(device.Sent(), step.sent) << step.line;
  }
  EXPECT_EQ(device.LinkState(), kLinkRecording);
}

// The stages expected here are 1 for a completed cycle and 2 for a cancelled one, as in the state
// names counted from zero. Only an Error line leaves a result text.
TEST(ThermoIms, TheStatusThatEndsTheCycleSaysHowItEnded) {
  struct Case {
    const char* name;
    std::string tail;
    ULONG stage;
    const char* result;
  } cases[] = {
      {"status 10", "Status 0 10\n", 1, ""},
      {"status 12", "Status 0 12\n", 2, ""},
      {"status 13, then 10", "Status 0 13\nADD 10:00:05 1 2 3\nStatus 0 10\n", 1, ""},
      {"an error line", "Error 42 Tuer offen\n", 2, "Error 42 Tuer offen"},
      {"status 13, then an error line", "Status 0 13\nError 7\n", 2, "Error 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steriliser device;
    // A Status line connects whatever its code, but only a running code goes on to recording.
    device.Feed("Status 0 2\n");
    EXPECT_EQ(device.LinkState(), kLinkConnected) << "code 2 starts no cycle";
    // In the case "13, then 10", a cycle that ended at 13 would still give one record, but with
    // stage 2; the stage check tells the two apart.
    device.Feed("Status 0 3\nADD 10:00:00 1 2 3\n" + c.tail);
    // Stops the case here if there is no record, since the checks below read from it.
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.LinkState(), kLinkConnected);
    EXPECT_EQ(device.Stage(), c.stage);
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result);
  }
}

TEST(ThermoIms, SilenceEndsTheCycleAfterTenMinutesAndTheLinkAfterTenSeconds) {
  Steriliser device;
  device.Feed("Status 0 3\nADD 10:00:00 1 2 3\n");
  // Exactly 600000 ms of silence is still within the limit; the extra millisecond below ends the
  // cycle.
  device.Wait(kRecordingTimeoutMs);
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  device.Wait(1);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  // A cycle ended by silence never saw code 10, so it counts as cancelled.
  EXPECT_EQ(device.Stage(), 2u);
  // The link outlives the cycle and has its own, shorter limit, which is passed here by one
  // millisecond.
  device.Wait(kConnectedTimeoutMs + 1);
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
}

// The clock passes local midnight while the cycle runs: 23:59:50 to
// 00:00:10 is 20 s, in the samples and in the record's duration.
TEST(ThermoIms, ACycleOverMidnightLastsTwentySeconds) {
  Steriliser device;
  SYSTEMTIME local{};
  GetLocalTime(&local);
  // The milliseconds from now to 23:59:50. At 14:30:15.250 that is 86390 - 52215 = 34175 s, times
  // 1000 less 250, so 34174750 ms.
  const ULONGLONG to_2359_50 =
      ((23ull * 3600 + 59 * 60 + 50) - (local.wHour * 3600ull + local.wMinute * 60 + local.wSecond)) * 1000 -
      local.wMilliseconds;
  device.Host().Clock().Advance(to_2359_50);
  device.Feed("Status 0 3\nADD 23:59:50 1 2 3\n");
  // The host clock moves by the same 20 s as the times in the ADD lines, so that the duration and
  // the sample axis can agree.
  device.Host().Clock().Advance(20000);
  device.Feed("ADD 00:00:10 4 5 6\nStatus 0 10\n");
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_NEAR(device.Duration() * 86400, 20.0, 1e-3);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{1, 4}));
  // The time line is a storage of its own inside the device section; its stream is read below as a
  // plain array of LONG.
  const CKeloStream times =
      device.Section(Section::Device).GetStorage(format::SectionClass(Section::TimeLine)).GetStream("0209.TimeLine");
  std::vector<LONG> hundredths(times.GetSize() / sizeof(LONG));
  // An empty stream is not read; the comparison below then fails on the missing entries.
  if (!hundredths.empty()) times.Read(hundredths.data(), static_cast<ULONG>(hundredths.size() * sizeof(LONG)), 0);
  // Offsets from the first sample in hundredths of a second: 0 and 20 s x 100 = 2000.
  EXPECT_EQ(hundredths, (std::vector<LONG>{0, 2000}));
}

// A cycle composed by hand over midnight: the time axis from 23:59:50 on,
// the identity and the cycle data asked for and answered, status 10.
TEST(ThermoIms, TheComposedCycleGivesTheGoldenRecordHoweverTheStreamIsCut) {
  const std::string stream = kelo::parsers::testing::ReadFixture(kFolder + "fixtures/ims_midnight.txt");
  ASSERT_FALSE(stream.empty());
  // Each run gets a new parser from Make and returns only its records.
  auto replay = [&](ReplayMode mode, std::size_t split) {
    return kelo::parsers::testing::Replay(Make, stream, mode, split, 0, 0,
                                          kelo::parsers::regex::testing::SensorsPreparer(kSensors))
        .records;
  };
  const std::vector<std::string> whole = replay(ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), 1u);
  const std::string golden = kFolder + "golden/ims_midnight.dump";
  // With the variable set, the golden file is rewritten before it is compared, so that run accepts
  // whatever the parser gives; check the changed file by hand.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], kelo::parsers::testing::ReadFixture(golden));
  EXPECT_EQ(replay(ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  // The cuts test that a line split between two deliveries gives the same record; the assertion
  // stops at the first cut that differs.
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream)) {
    ASSERT_EQ(replay(ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }

  // The replays compare records only, so the stream is fed once more to a host that also shows the
  // requests.
  Steriliser device;
  device.Feed(stream);
  // One of each means that every answer came before the next Status line, which would otherwise
  // have repeated the request.
  EXPECT_EQ(device.Sent(), (std::vector<std::string>{"I", "D"}));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_EQ(device.Text(format::information::kDeviceId, Section::Information), "65TC-0815");
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Universal, 134\xB0, 5 min");
  // Readings are stored as the integers sent, without scaling.
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{1210, 1345, 1120}));
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{2000, 3040, 1010}));
  EXPECT_EQ(device.Samples("Sensor03"), (std::vector<LONG>{1205, 1341, 1118}));
}

}  // namespace
}  // namespace kelo::parsers::ims
