// The Cat parser on the test host: the conversation it drives (what goes
// out after each reply and at each time-out), the counts of silent
// time-outs that give up the link and the cycle, the results, and the
// golden cycle of the composed stream however it is cut.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "parsers/binary_data/testing/refused_packets.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/tuttnauer_systec/cat/cat_family.h"
#include "parsers/tuttnauer_systec/cat/tests/cat_packets.h"
#include "parsers/tuttnauer_systec/testing/tuttnauer_host.h"

namespace kelo::parsers::tuttnauer::cat {
namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::tuttnauer::testing::AddSensors;
using namespace kelo::parsers::tuttnauer::cat::testing;

using Sent = std::vector<std::string>;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/tuttnauer_systec/cat/tests/";
constexpr ULONGLONG kIdleTimeout = kIdleTimeoutMs + 1;
constexpr ULONGLONG kPollTimeout = kRecordingTimeoutMs + 1;
// A sample without the sensor's reading.
constexpr LONG kNoReading = std::numeric_limits<LONG>::min();

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<TuttnauerCatFamily>>(); }

class Device : public kelo::parsers::tuttnauer::testing::CTuttnauerOnHost {
 public:
  explicit Device(LONG model = 0) : CTuttnauerOnHost(Make(), AddSensors<20>, model) {}
};

TEST(CatRecord, TheClassAnswersOptionsAndRefusesMissingStorages) {
  kelo::parsers::tuttnauer::testing::ExpectParserClass(Make());
}

// A line that garbles every reply records nothing, and says why: three
// replies in a row whose checksum fails show the device message, and the
// next reply read takes it back.
TEST(CatRecord, RepliesThatAllFailTheirSumAreSaidInTheDeviceMessageUntilOneIsRead) {
  using kelo::parsers::packets::testing::RefusedPacketsMessage;
  Device device;
  std::string refused = ByteFlagsReply({.program = 4, .cycle_state = 5});
  refused.back() = static_cast<char>(refused.back() + 1);
  device.Feed(refused + refused);
  EXPECT_EQ(device.DeviceMessage(), "") << "two may be the line's noise";
  device.Feed(refused);
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
  EXPECT_FALSE(RefusedPacketsMessage().empty());
  EXPECT_EQ(device.DeviceMessage(), RefusedPacketsMessage());
  device.Feed(Flags(1));
  EXPECT_EQ(device.DeviceMessage(), "");
  device.Feed(refused + refused + Flags(2) + refused + refused);
  EXPECT_EQ(device.DeviceMessage(), "") << "refusals among replies read";
}

// Each reply asks for the next at once, or leaves it to the next time-out,
// as the poll step says.
TEST(CatRecord, EachReplyAndTimeOutSendsTheRequestOfThePollStep) {
  Device device;
  device.Wait(0);
  EXPECT_EQ(device.Silence(1, kIdleTimeoutMs), Sent{}) << "not before the time-out";
  EXPECT_EQ(device.Silence(1, 1), Sent{kAskByteFlags});
  EXPECT_EQ(device.Silence(2, kIdleTimeout), (Sent{kAskByteFlags, kAskByteFlags})) << "every second while silent";
  ASSERT_EQ(device.LinkState(), kLinkDisconnected);

  // A running state while disconnected connects and starts the cycle at once.
  device.Feed(ByteFlagsReply({.program = 4, .cycle_state = 5}));
  ASSERT_EQ(device.LinkState(), kLinkRecording);
  EXPECT_EQ(device.Stage(), 7u) << "St\xE9rilisation";
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "5-R\xE9sidus solides");
  EXPECT_EQ(device.TakeSent(), Sent{kAskFlags});
  device.Feed(Flags(1234));
  EXPECT_EQ(device.TakeSent(), Sent{kAskParameters});
  EXPECT_EQ(device.Counter(Section::Information), 1234u);
  EXPECT_EQ(format::Read(device.Host().Information(), format::information::kCycleCounter), 1234u) << "device storage";
  device.Feed(Parameters(1340));
  EXPECT_EQ(device.TakeSent(), Sent{kAskAnalogInputs});
  device.Feed(AnalogInputs({{3, 2100}, {9, 7}, {11, 55}}));
  EXPECT_EQ(device.TakeSent(), Sent{}) << "byte flags wait for the time-out";
  EXPECT_EQ(device.Silence(1, kPollTimeout), Sent{kAskByteFlags});
  // Flags came in this cycle: the next byte flags lead to the analog inputs.
  device.Feed(ByteFlagsReply({.program = 4, .cycle_state = 7}));
  EXPECT_EQ(device.Stage(), 9u) << "Sechage";
  EXPECT_EQ(device.TakeSent(), Sent{});
  EXPECT_EQ(device.Silence(2, kPollTimeout), (Sent{kAskAnalogInputs, kAskAnalogInputs}));
  device.Feed(AnalogInputs({{3, 2200}}));
  device.Feed(ByteFlagsReply({.program = 4, .cycle_state = 0, .sterilised = 1}));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kResult), "OK - St\xE9rilis\xE9");
  EXPECT_EQ(device.Samples("Sensor04"), (std::vector<LONG>{2100, 2200}));
  EXPECT_EQ(device.Samples("Sensor09"), (std::vector<LONG>{1340, 1340})) << "the parameter, not input 9";
  EXPECT_EQ(device.Samples("Sensor05"), (std::vector<LONG>{55, kNoReading})) << "input 11 of model type 0";
}

// The parser takes a reply by its command whatever it asked for, and polls
// on from the reply that came.
TEST(CatRecord, AReplyToAStepNotAskedForIsTakenAndThePollMovesOn) {
  Device device;
  device.Feed(ByteFlagsReply({.cycle_state = 3}));
  ASSERT_EQ(device.TakeSent(), Sent{kAskFlags});
  device.Feed(AnalogInputs({{0, 1000}}));
  EXPECT_EQ(device.Samples("Sensor01"), std::vector<LONG>{1000});
  EXPECT_EQ(device.Silence(1, kPollTimeout), Sent{kAskByteFlags});
  device.Feed(Parameters(99));
  EXPECT_EQ(device.TakeSent(), Sent{kAskAnalogInputs});
  device.Feed(AnalogInputs({{0, 1001}}));
  EXPECT_EQ(device.Samples("Sensor09"), (std::vector<LONG>{0, 99}));
  EXPECT_EQ(device.LinkState(), kLinkRecording);
}

TEST(CatRecord, ThirtyOneSilentSecondsAreAskedAgainAndTheThirtySecondGivesTheLinkUp) {
  Device device;
  device.Feed(ByteFlagsReply({.cycle_state = 1}));
  ASSERT_EQ(device.LinkState(), kLinkConnected) << "state 1 runs no program";
  EXPECT_EQ(device.Silence(20, kIdleTimeout), Sent(20, kAskByteFlags));
  // A valid reply starts the count again; a corrupted one does not.
  device.Feed(ByteFlagsReply({.cycle_state = 1}));
  std::string corrupted = ByteFlagsReply({.cycle_state = 1});
  corrupted.back() = static_cast<char>(corrupted.back() ^ 0x01);
  EXPECT_EQ(device.Silence(20, kIdleTimeout), Sent(20, kAskByteFlags));
  device.Feed(corrupted);
  EXPECT_EQ(device.Silence(11, kIdleTimeout), Sent(11, kAskByteFlags));
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(device.Silence(1, kIdleTimeout), Sent{});
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
  EXPECT_EQ(device.Silence(1, kIdleTimeout), Sent{kAskByteFlags}) << "asked on while disconnected";
}

TEST(CatRecord, SixtyOneSilentPollsAreRepeatedAndTheSixtySecondCancelsTheCycle) {
  Device device;
  device.Feed(ByteFlagsReply({.cycle_state = 4}));
  ASSERT_EQ(device.TakeSent(), Sent{kAskFlags});
  EXPECT_EQ(device.Silence(kRecordingTimeouts, kPollTimeout), Sent(kRecordingTimeouts, kAskFlags));
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  EXPECT_EQ(device.Silence(1, kPollTimeout), Sent{});
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(device.Stage(), 2u) << "cancelled";
  EXPECT_EQ(device.Text(format::process_data::kResult), "") << "no result text";
  // Connected again: the idle request, and a new cycle polls from the first step.
  EXPECT_EQ(device.Silence(1, kIdleTimeout), Sent{kAskByteFlags});
  device.Feed(ByteFlagsReply({.cycle_state = 4}));
  EXPECT_EQ(device.TakeSent(), Sent{kAskFlags});
  EXPECT_EQ(device.Records(), 2u);
}

TEST(CatRecord, TheFirstFaultOfTheCycleIsItsResult) {
  struct Case {
    const char* name;
    std::vector<State> flags;
    LONG model;
    const char* result;
    ULONG stage;
  } cases[] = {
      {"error 3 then 0", {{.cycle_state = 3, .error = 3}, {.cycle_state = 4}, {.cycle_state = 0, .sterilised = 1}}, 0,
       "Temp\xE9rature chambre \xE9lev\xE9" "e", 2},
      {"error 3 then 5", {{.cycle_state = 3}, {.cycle_state = 4, .error = 3}, {.cycle_state = 10, .error = 5}}, 0,
       "Temp\xE9rature chambre \xE9lev\xE9" "e", 2},
      {"sterilised", {{.cycle_state = 3}, {.cycle_state = 1, .sterilised = 1}}, 3, "OK - St\xE9rilis\xE9", 1},
      {"not sterilised", {{.cycle_state = 3}, {.cycle_state = 1}}, 4, "OK - Pas st\xE9rilis\xE9", 1},
      {"unknown model", {{.cycle_state = 3}, {.cycle_state = 1, .error = 11}}, -1, "Porte ouverte", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device(c.model);
    for (const State& state : c.flags) device.Feed(ByteFlagsReply(state));
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result);
    EXPECT_EQ(device.Stage(), c.stage);
  }
}

TEST(CatRecord, AModelTypeItDoesNotKnowIsRecordedButNeverAsked) {
  Device device(7);
  EXPECT_EQ(device.Silence(3, kIdleTimeout), Sent{});
  device.Feed(ByteFlagsReply({.program = 2, .cycle_state = 5}) + Flags(3) + Parameters(1) + AnalogInputs({{0, 5}}));
  EXPECT_EQ(device.TakeSent(), Sent{});
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "3-Prion");
  EXPECT_EQ(device.Silence(3, kPollTimeout), Sent{});
  EXPECT_EQ(device.Samples("Sensor01"), std::vector<LONG>{5});
}

// One cycle composed by hand for model type 0: an idle reply, program 2
// ("3-Instruments") from pre-vacuum (state 2) through sterilisation
// (state 5) and drying (state 7) to its end, error 0 and sterilised, with
// garbage and a corrupted packet on the line.
TEST(CatRecord, TheComposedCycleGivesTheGoldenRecordHoweverTheStreamIsCut) {
  kelo::parsers::tuttnauer::testing::ExpectGoldenRecord(Make, kFolder, "cat_cycle", AddSensors<20>, 0);

  const std::string stream = kelo::parsers::testing::ReadFixture(kFolder + "fixtures/cat_cycle.bin");
  Device device;
  device.Feed(stream);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "3-Instruments");
  EXPECT_EQ(device.Text(format::process_data::kResult), "OK - St\xE9rilis\xE9");
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_EQ(device.Counter(Section::Information), 4711u);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>(3, kNoReading))) << "never asked for";
  EXPECT_EQ(device.Samples("Sensor04"), (std::vector<LONG>{1020, 2100, 2050}));
  EXPECT_EQ(device.Samples("Sensor10"), (std::vector<LONG>{1000, 3040, 800}));
  EXPECT_EQ(device.Samples("Sensor09"), (std::vector<LONG>{1340, 1340, 1345}));
  EXPECT_EQ(device.Samples("Sensor05"), (std::vector<LONG>{20, 21, 22}));
  EXPECT_EQ(device.TakeSent(), (Sent{kAskFlags, kAskParameters, kAskAnalogInputs, kAskParameters, kAskAnalogInputs}));
}

}  // namespace
}  // namespace kelo::parsers::tuttnauer::cat
