// The Pcs parser: its request byte for byte, the replies the cutter takes
// or refuses, the values of a reply, and on the test host the requests at
// each time-out, the counts of silent time-outs, the results, the sample
// times and the golden cycle of the composed stream however it is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/binary_data/testing/refused_packets.h"
#include "platform/oleaut/safearray.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/tuttnauer_systec/pcs/pcs_family.h"
#include "parsers/tuttnauer_systec/pcs/tests/pcs_packets.h"
#include "parsers/tuttnauer_systec/testing/tuttnauer_host.h"

namespace kelo::parsers::tuttnauer::pcs {

using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::tuttnauer::testing::AddSensors;
using namespace kelo::parsers::tuttnauer::pcs::testing;

using Sent = std::vector<std::string>;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/tuttnauer_systec/pcs/tests/";
constexpr ULONGLONG kTimeout = kIdleTimeoutMs + 1;

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<TuttnauerPcsFamily>>(); }

class Device : public kelo::parsers::tuttnauer::testing::CTuttnauerOnHost {
 public:
  explicit Device(LONG model = 0) : CTuttnauerOnHost(Make(), AddSensors<4>, model) {}
  // The sample times of the last record, in hundredths of a second.
  std::vector<LONG> TimeLine() const {
    CKeloStream stream = Section(Section::Device).GetStorage("0209.TimeLine").GetStream("0209.TimeLine");
    std::vector<LONG> times(stream.GetSize() / sizeof(LONG));
    if (!times.empty()) stream.Read(times.data(), static_cast<ULONG>(times.size() * sizeof(LONG)), 0);
    return times;
  }
};

TEST(PcsLink, TheRequestEndsBBForModelTypeOneAndDDForEveryOther) {
  EXPECT_EQ(Hex(Request(1)), kAskModel1);
  for (LONG model : {0, 2, 3, 4, -1, 9}) EXPECT_EQ(Hex(Request(model)), kAsk) << model;
}

TEST(PcsLink, TheCutterTakesRepliesAndRefusesWhatItCannotRead) {
  const std::string reply = Running(40, 1, 2, 3, 4);
  std::string bad_sum = reply;
  bad_sum.back() = static_cast<char>(bad_sum.back() + 1);
  struct Case {
    const char* name;
    std::string stream;
    std::vector<int> kinds;  // 0: a packet no state may use
    unsigned left;
  } cases[] = {
      {"two replies", reply + reply, {1, 1}, 0},
      {"one byte before a reply is lost", "\x01" + reply, {1}, 0},
      {"a cut reply waits", reply.substr(0, 34), {}, 34},
      // Refused by its own length: the reply after it is kept.
      {"a short 0x30 packet", Packet({0x30, 0x19, 0x03}) + reply, {0, 1}, 0},
      {"a wrong sum", bad_sum + reply, {0, 1}, 0},
      {"another command", Packet({0x31, 0x00}) + reply, {1}, 0},
      {"N = 0", std::string("\xFE\xFE\xFE\x01\x00\x00", 6) + reply, {1}, 0},
      {"garbage", std::string(50, '\x33'), {}, 0},
  };
  for (const Case& c : cases) {
    CManagedObjectPtr<CParseDataPcs> data(new CParseDataPcs());
    data->Append(reinterpret_cast<const BYTE*>(c.stream.data()), static_cast<unsigned>(c.stream.size()));
    std::vector<int> kinds;
    while (CTokenPtr token = data->NextToken(nullptr)) kinds.push_back(token->IsValid() ? token->GetKind() : 0);
    EXPECT_EQ(kinds, c.kinds) << c.name;
    EXPECT_EQ(data->GetLength(), c.left) << c.name;
  }
}

TEST(PcsLink, AReplyGivesProgramStateAndTheReadingsByValueNumber) {
  const std::string packet =
      ReplyPacket({.program = 0x01020304, .cycle_state = 1000, .readings = {{2, 0x0547}, {5, 1360}, {1, 7}, {4, 8}}});
  const CTokenPcsReply reply(reinterpret_cast<const BYTE*>(packet.data()));
  EXPECT_EQ(reply.GetProgram(), 0x01020304u);
  EXPECT_EQ(reply.GetCycleState(), 1000u);
  // Model type 1 asks for values 1 and 4 too; no sensor keeps them.
  EXPECT_EQ(reply.Samples().Items().size(), 2u);
  EXPECT_EQ(reply.Samples().Items().at(kSensor02), 0x0547u);
  EXPECT_EQ(reply.Samples().Items().at(kSensor01), 1360u);
  struct Program {
    unsigned number;
    LONG model;
    const char* name;
  } programs[] = {
      {0, 0, "P1"},         {50, 0, "P6"},          {15, 0, "Programme 15"}, {60, 0, "Programme 60"},
      {40, 1, "5-121\xB0 lent"}, {60, 2, "P7"},     {70, 3, "8. Test vide"}, {10, 4, "Programme 10"},
      {0, -1, "Programme 0"},
  };
  for (const Program& p : programs) EXPECT_EQ(ProgramName(p.number, p.model), p.name) << p.number << "/" << p.model;
  const std::vector<std::pair<unsigned, ULONG>> stages = {{10, 4}, {20, 5}, {30, 6}, {40, 7}, {50, 8},
                                                          {5, 0},  {60, 0}, {15, 0}, {767, 0}};
  for (const auto& [state, stage] : stages) EXPECT_EQ(StageOfState(state), stage) << state;
}

TEST(PcsRecord, TheClassAnswersOptionsAndRefusesMissingStorages) {
  kelo::parsers::tuttnauer::testing::ExpectParserClass(Make());
}

// The request goes out at every time-out of every state; 31 silent
// seconds connected and 61 recording are asked again, the next gives up.
// A line that garbles every reply records nothing, and says why: three
// replies in a row whose checksum fails show the device message, and the
// next reply read takes it back. A packet of the link the family does not
// read arrived whole, so it is no fault of the line.
TEST(PcsRecord, RepliesThatAllFailTheirSumAreSaidInTheDeviceMessageUntilOneIsRead) {
  using kelo::parsers::packets::testing::RefusedPacketsMessage;
  Device device;
  std::string refused = Running(40, 1, 2, 3, 4);
  refused.back() = static_cast<char>(refused.back() + 1);
  const std::string unread = Packet({0x30, 0x19, 0x03});
  device.Feed(refused + refused + unread + refused);
  EXPECT_EQ(device.DeviceMessage(), "") << "a whole packet breaks the run";
  device.Feed(refused);
  EXPECT_EQ(device.DeviceMessage(), "") << "two may be the line's noise";
  device.Feed(refused);
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
  EXPECT_FALSE(RefusedPacketsMessage().empty());
  EXPECT_EQ(device.DeviceMessage(), RefusedPacketsMessage());
  device.Feed(Running(0, 1, 2, 3, 4));
  EXPECT_EQ(device.DeviceMessage(), "");
}

TEST(PcsRecord, SilenceIsAskedAgainUntilTheCountsRunOut) {
  Device device(1);
  device.Wait(0);
  EXPECT_EQ(device.Silence(2, kTimeout), Sent(2, kAskModel1));
  // A running reply while disconnected connects and starts the cycle at once.
  device.Feed(ReplyPacket({.program = 10, .cycle_state = 40, .readings = {{2, 1}, {5, 2}, {1, 3}, {4, 4}}}));
  ASSERT_EQ(device.LinkState(), kLinkRecording);
  EXPECT_EQ(device.Stage(), 7u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "2-121\xB0 rapide");
  EXPECT_EQ(device.Samples("Sensor02"), std::vector<LONG>{1});
  EXPECT_EQ(device.Samples("Sensor01"), std::vector<LONG>{2});
  EXPECT_EQ(device.TakeSent(), Sent{}) << "asked at the time-out only";
  EXPECT_EQ(device.Silence(kRecordingTimeouts, kTimeout), Sent(kRecordingTimeouts, kAskModel1));
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  EXPECT_EQ(device.Silence(1, kTimeout), Sent{});
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Stage(), 2u) << "cancelled";
  EXPECT_EQ(device.Text(format::process_data::kResult), "");
  EXPECT_EQ(device.Silence(kConnectedTimeouts, kTimeout), Sent(kConnectedTimeouts, kAskModel1));
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(device.Silence(1, kTimeout), Sent{});
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
}

TEST(PcsRecord, TheEndStateGivesResultAndCompletion) {
  struct Case {
    unsigned state;
    const char* result;
    ULONG stage;
  } cases[] = {{1000, "OK", 1}, {1001, "Erreur 1001", 2}, {0, "Erreur 0", 2}, {768, "Erreur 768", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Device device;
    device.Feed(Running(10, 1, 2, 3, 4) + Running(c.state, 0, 0, 0, 0));
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result);
    EXPECT_EQ(device.Stage(), c.stage);
    EXPECT_EQ(device.Samples("Sensor01"), std::vector<LONG>{3}) << "the end reply is no sample";
    EXPECT_EQ(device.LinkState(), kLinkConnected);
  }
}

VARIANT BytesOf(const std::string& bytes) {
  VARIANT value;
  VariantInit(&value);
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
  void* target = nullptr;
  if (array != nullptr && SUCCEEDED(SafeArrayAccessData(array, &target))) {
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(target));
    SafeArrayUnaccessData(array);
    value.vt = VT_ARRAY | VT_UI1;
    value.parray = array;
  }
  return value;
}

TEST(PcsRecord, SamplesLieAtTheTransportsTimesOrTwoSecondsApartWithout) {
  Device stamped;
  for (int i = 0; i < 3; ++i) {
    stamped.Feed(Running(20, 1, 2, 3, 4));
    stamped.Host().Clock().Advance(1500);
  }
  stamped.Feed(Running(1000, 0, 0, 0, 0));
  EXPECT_EQ(stamped.TimeLine(), (std::vector<LONG>{0, 150, 300}));

  Device unstamped;
  for (int i = 0; i < 4; ++i) {
    VARIANT data = BytesOf(i < 3 ? Running(20, 1, 2, 3, 4) : Running(1000, 0, 0, 0, 0));
    EXPECT_EQ(unstamped.Host().Parser()->PutData(CComVariant(), data, unstamped.Host().Transport()), S_OK);
    VariantClear(&data);
  }
  ASSERT_EQ(unstamped.Records(), 1u);
  EXPECT_EQ(unstamped.TimeLine(), (std::vector<LONG>{0, 200, 400}));
}

// One cycle composed by hand for model type 0: an idle reply, then program
// 20 ("P3") running (state 5) through the stages of states 10, 40, 50 and
// 30 to its correct end (1000), with a corrupted reply and garbage on the
// line.
TEST(PcsRecord, TheComposedCycleGivesTheGoldenRecordHoweverTheStreamIsCut) {
  kelo::parsers::tuttnauer::testing::ExpectGoldenRecord(Make, kFolder, "pcs_cycle", AddSensors<4>, 0);

  const std::string stream = kelo::parsers::testing::ReadFixture(kFolder + "fixtures/pcs_cycle.bin");
  Device device;
  device.Feed(stream);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "P3");
  EXPECT_EQ(device.Text(format::process_data::kResult), "OK");
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{1000, 1200, 1340, 1345, 900}));
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{100, 300, 2040, 2050, 80}));
  EXPECT_EQ(device.Samples("Sensor03"), (std::vector<LONG>{21, 22, 23, 24, 25}));
  EXPECT_EQ(device.Samples("Sensor04"), (std::vector<LONG>{5, 6, 7, 8, 9}));
  EXPECT_EQ(device.TakeSent(), Sent{});
}

}  // namespace
}  // namespace kelo::parsers::tuttnauer::pcs
