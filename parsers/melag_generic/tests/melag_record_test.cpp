// The Melag packet parser on the test host: what it asks the device for
// and when, the record of a cycle however the stream is cut, the result
// from the device's error code, and where the samples go on the time axis
// when the device's program clock goes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/safearray.h"
#include "platform/text/code_page.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "parsers/binary_data/packet_texts.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_statistics.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/melag_generic/melag_generic_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/melag_generic/states_melag.h"
#include "parsers/melag_generic/tests/melag_packets.h"

namespace kelo::parsers::melag {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;
using format::Section;
using format::SectionClass;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::SectionOf;
using kelo::parsers::testing::ReplayMode;
using namespace kelo::parsers::melag::testing;

// Built from the source directory, so the tests find the folder from any working directory.
const std::string kGolden = KELO_SOURCE_DIR "/parsers/melag_generic/tests/golden/";

// Also handed to Replay as the factory for its parsers.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<MelagFamily>>(); }
constexpr auto AddSensors = kelo::parsers::testing::AddFourSensors;
using kelo::parsers::testing::TextOf;

CKeloStorage DeviceOf(const CKeloStorage& record) { return SectionOf(record, Section::Device); }
CKeloStorage ProcessDataOf(const CKeloStorage& record) { return SectionOf(record, Section::ProcessData); }
CKeloStorage InformationOf(const CKeloStorage& record) { return SectionOf(record, Section::Information); }

std::vector<ULONG> SampleSeconds(const CKeloStorage& record) {
  CKeloStorage node = DeviceOf(record).GetStorage(SectionClass(Section::TimeLine));
  CKeloStream times = node.GetStream(format::SectionName(Section::TimeLine));
  std::vector<ULONG> seconds;
  ULONG value = 0;
  // The time line has no count to ask for here; the first index that cannot be read ends it.
  for (ULONG i = 0; format::time_line::ReadSeconds(times, i, value); ++i) seconds.push_back(value);
  return seconds;
}

std::string BytesOf(const VARIANT& value) {
  // Anything but a plain byte array becomes "?", which equals none of the expected requests, so
  // the comparison fails with a readable value.
  if (value.vt != (VT_ARRAY | VT_UI1) || value.parray == nullptr) return "?";
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(value.parray, &data))) return "?";
  // Takes the element count of the first bound, which is the whole length because the requests are
  // one-dimensional arrays. The copy has to be made before the data is released again.
  std::string bytes(static_cast<const char*>(data), value.parray->rgsabound[0].cElements);
  SafeArrayUnaccessData(value.parray);
  return bytes;
}

// The requests are spelled out here and not fetched through SendRequest, so a byte changed in its
// table makes these tests fail.
const std::string kAskDeviceId("\x01\x51\x11\x01\x41", 5);
const std::string kAskYear("\x01\x51\x10\x01\x40", 5);
const std::string kAskCalibration("\x01\x42\x42", 3);
const std::string kAskData("\x01\x41\x41", 3);
const std::string kAskCycleCounter("\x01\x47\x47", 3);
const std::string kAskProtocol("\x01\x4F\x4C\x03", 4);

// A parser on the test host; Sent() answers the requests since the last call.
class Device {
 public:
  // A model of -1 leaves the property out, which the connected state reads as a model not known
  // yet.
  explicit Device(LONG model = -1) {
    host_.SetRecordPreparer(AddSensors);
    if (model != -1) {
      host_.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(model, false, true);
    }
    // An ASSERT returns from its function and cannot be used in a constructor, hence EXPECT.
    EXPECT_EQ(host_.Attach(parser_.Get()), S_OK);
  }
  // The body runs before the members are destroyed, so host and parser both still exist while they
  // are separated.
  ~Device() { host_.Detach(); }
  void Feed(const std::string& bytes) { host_.Feed(bytes); }
  // Moving the clock alone sends nothing; the tick lets the parser notice that its timeout has
  // passed. Tests that want time to pass without a poll advance the clock directly.
  void Wait(ULONGLONG ms) {
    host_.Clock().Advance(ms);
    host_.Tick();
  }
  // Moves seen_ to the end, so each request is reported once and a second call in a row answers an
  // empty list.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (std::size_t i = seen_; i < host_.Sent().size(); ++i) sent.push_back(BytesOf(host_.Sent()[i].value));
    seen_ = host_.Sent().size();
    return sent;
  }
  CTestHost& Host() { return host_; }
  CKeloStorage Record(std::size_t i = 0) const {
    // An index past the end gives an empty storage, so a missing record shows up as a failed
    // expectation and not as a bad access.
    return i < host_.Records().size() ? host_.Records()[i] : CKeloStorage();
  }

 private:
  CTestHost host_;
  CComPtr<IParser> parser_ = Make();
  std::size_t seen_ = 0;
};

// Scales of 1 and offsets of 0 leave the table of channel 3 as the visible effect: raw 150 lies
// halfway between its points and becomes 250.
const std::string kCalibration = CalibrationPacket({.table3 = {{0, 100}, {500, 200}}});

// The identification as the device answers it: device number 1234, a
// calibration, manufacturing year 2008.
std::string Identification() { return IdentityPacket(0x11, 1234) + kCalibration + IdentityPacket(0x10, 2008); }

TEST(MelagRecord, TheParserPollsForTheIdentityThenForDataAndTheProtocol) {
  Device device;
  device.Wait(0);
  // One millisecond more than the disconnected timeout of 2000; the connected and recording states
  // are waited for with 1001 in the same way.
  device.Wait(2001);
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskDeviceId}) << "disconnected asks for the device number";
  device.Wait(2001);
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskDeviceId}) << "every 2 s";
  // This one packet both connects and supplies the device number, so the calibration is the first
  // thing asked for.
  device.Feed(IdentityPacket(0x11, 1234));
  EXPECT_EQ(device.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskCalibration});
  device.Feed(kCalibration);
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskYear});
  device.Feed(IdentityPacket(0x10, 2008));
  EXPECT_TRUE(device.Sent().empty()) << "identified: polled on the second";
  // The answers have brought the poll to the device number step, so the first timeout asks for it
  // once more and the second one reaches the data request.
  device.Wait(1001);
  device.Wait(1001);
  EXPECT_EQ(device.Sent(), (std::vector<std::string>{kAskDeviceId, kAskData}));
  // Without the running bit 0x20 a data packet starts no cycle, even from an identified device.
  device.Feed(DataPacket({.program = 0x00}));
  EXPECT_EQ(device.Host().GetLinkState(), kLinkConnected) << "no program runs";
  device.Wait(1001);
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskData});

  // 0xA0 holds the running bit and is also the exact flag value that makes the recording state ask
  // for the cycle counter. The packet that starts the cycle is evaluated by that state too, so the
  // request goes out at once.
  device.Feed(DataPacket({.program = 0xA0, .seconds = 1}));
  EXPECT_EQ(device.Host().GetLinkState(), kLinkRecording);
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskCycleCounter});
  device.Wait(1001);
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskCycleCounter}) << "the current request again";
  device.Feed(CycleCounterPacket(4711));
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskData});
  // The flags are the same as before, but the counter has been received.
  device.Feed(DataPacket({.program = 0xA0, .seconds = 2}));
  EXPECT_TRUE(device.Sent().empty()) << "the cycle counter is asked for once";
  // The running bit is gone: the result is set now, while the record waits for the protocol.
  device.Feed(DataPacket({.program = 0x00, .error = 17, .seconds = 3, .stage = "ENDE"}));
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskProtocol});
  // A string table has no meaning for a running cycle; it resets the count of silent polls and
  // nothing else.
  device.Feed(StringTablePacket("ignored"));
  EXPECT_EQ(device.Host().GetLinkState(), kLinkRecording);
  device.Feed(ProtocolPacket("Protokoll\r\n"));
  EXPECT_EQ(device.Host().GetLinkState(), kLinkConnected);

  ASSERT_EQ(device.Host().Records().size(), 1u);
  const CKeloStorage data = ProcessDataOf(device.Record());
  EXPECT_EQ(TextOf(data, format::process_data::kResult), "OK") << "error 17 counts as none";
  EXPECT_EQ(TextOf(data, format::process_data::kProgramName), "Programme Universel");
  EXPECT_EQ(format::Read(data, format::process_data::kStage), 1u) << "completed";
  // The year 2008 followed by the device number padded to five digits.
  EXPECT_EQ(TextOf(InformationOf(device.Record()), format::information::kDeviceId), "200801234");
  EXPECT_EQ(format::Read(InformationOf(device.Record()), format::information::kCycleCounter), 4711u);
}

// A line that garbles every packet records nothing, and says why: three
// packets in a row whose check fails show the device message, and the next
// packet read takes it back.
TEST(MelagRecord, PacketsThatAllFailTheirCheckAreSaidInTheDeviceMessageUntilOneIsRead) {
  Device device;
  // Reads the property anew at each call, since the parser changes it between the expectations.
  const auto message = [&] {
    return std::string(format::Read(device.Host().Information(), format::information::kDeviceMessage).GetString());
  };
  std::string refused = IdentityPacket(0x11, 1234);
  // One flipped bit in the check byte leaves the rest of the packet intact, so the check is the
  // only reason to refuse it.
  refused.back() = static_cast<char>(refused.back() ^ 0x40);
  device.Feed(refused + refused);
  EXPECT_EQ(message(), "") << "two may be the line's noise";
  // The third refusal comes in a separate feed: the count has to outlast the first one.
  device.Feed(refused);
  // A refused packet does not connect the device either, although its kind would.
  EXPECT_EQ(device.Host().GetLinkState(), kLinkDisconnected);
  EXPECT_EQ(message(), kelo::text::Utf8ToAnsi(kelo::text::Utf16ToUtf8(kelo::com::LoadString(kelo::parsers::packets::kIdsPacketsRefused))));
  EXPECT_FALSE(message().empty());
  device.Feed(IdentityPacket(0x11, 1234));
  EXPECT_EQ(device.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(message(), "");
}

TEST(MelagRecord, AModelWithoutCalibrationIsNeverAskedForOneAndGivesRawSamples) {
  Device device(kModelWithoutCalibration);
  device.Feed(IdentityPacket(0x11, 7));
  // The model is found with the first token, which moves the poll past the calibration step.
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskYear});
  device.Feed(kCalibration);
  // The token still triggers the next question. That is the device number, known or not, because
  // the steps run in a fixed order.
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAskDeviceId}) << "the calibration is ignored";
  // The year completes the identification; the base calibration already stands in for the missing
  // one.
  device.Feed(IdentityPacket(0x10, 2010));
  device.Feed(DataPacket({.raw = {{4, 5000}, {6, 6000}, {8, 150}, {16, 7000}}}) +
              DataPacket({.program = 0x00, .seconds = 1}) + ProtocolPacket("x"));
  ASSERT_EQ(device.Host().Records().size(), 1u);
  // Goes through everything sent since the start, whereas Sent() would give just the requests
  // since the last call.
  for (const auto& sent : device.Host().Sent()) EXPECT_NE(BytesOf(sent.value), kAskCalibration);
  const std::string dump = kelo::parsers::testing::DumpStorage(device.Record());
  // 5000, 6000, 7000 and 150 as 32-bit samples: raw, not through the table.
  for (const char* sample : {"\\x88\\x13\\x00\\x00", "p\\x17\\x00\\x00", "X\\x1B\\x00\\x00", "\\x96\\x00\\x00\\x00"}) {
    // Samples are stored low byte first and printable bytes appear as characters: 6000 is 0x1770,
    // so the dump shows p and then 17 in hex.
    EXPECT_NE(dump.find(sample), std::string::npos) << sample;
  }
  EXPECT_EQ(TextOf(InformationOf(device.Record()), format::information::kDeviceId), "201000007");
}

TEST(MelagRecord, ErrorCodesGiveTheResultAndACycleCounterClearsAKeptOne) {
  // In "error 3" the end packet itself carries code 0, so the result comes from the code kept from
  // the first packet. In "cleared" the cycle counter between the two packets resets it.
  struct Case {
    const char* name;
    std::string packets;
    const char* result;
  } cases[] = {
      {"error 3", DataPacket({.error = 3}) + DataPacket({.program = 0x00, .seconds = 1}), "Erreur: 3"},
      {"error at the end", DataPacket({}) + DataPacket({.program = 0x00, .error = 5, .seconds = 1}), "Erreur: 5"},
      {"error 17", DataPacket({}) + DataPacket({.program = 0x00, .error = 17, .seconds = 1}), "OK"},
      {"cleared", DataPacket({.error = 3}) + CycleCounterPacket(1) + DataPacket({.program = 0x00, .seconds = 1}),
       "OK"},
      // An invalid end packet is ignored: the cycle goes on.
      {"invalid end", DataPacket({}) + DataPacket({.program = 0x00, .error = 9, .seconds = 1}).substr(0, 88) + "\x55" +
                          DataPacket({.program = 0x00, .seconds = 2}),
       "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own device, so neither a kept error code nor an earlier record reaches
    // the next one.
    Device device;
    device.Feed(Identification() + c.packets + ProtocolPacket("x"));
    ASSERT_EQ(device.Host().Records().size(), 1u);
    EXPECT_EQ(TextOf(ProcessDataOf(device.Record()), format::process_data::kResult), c.result);
  }
}

// 00:30, then 00:45 five seconds later, then 00:05 twenty seconds after
// that: 0, 15 and 15 + 20 + 5 seconds.
TEST(MelagRecord, AProgramClockThatGoesBackIsBridgedWithTheWallClock) {
  Device device;
  device.Feed(Identification());
  device.Feed(DataPacket({.seconds = 30}));
  // Half a second on the wall clock against 15 s on the program clock: as long as the program
  // clock moves forward, it alone decides the time.
  device.Host().Clock().Advance(500);
  device.Feed(DataPacket({.seconds = 45}));
  // The reading falls from 45 to 5, so these 20 s are added to the 15 s reached so far and the new
  // offset is 35.
  device.Host().Clock().Advance(20000);
  device.Feed(DataPacket({.seconds = 5}));
  // The offset of 35 stays in force, which puts second 6 at 41. The end packet adds a sample as
  // well.
  device.Feed(DataPacket({.program = 0x00, .seconds = 6}) + ProtocolPacket("x"));
  ASSERT_EQ(device.Host().Records().size(), 1u);
  EXPECT_EQ(SampleSeconds(device.Record()), (std::vector<ULONG>{0, 15, 40, 41}));
}

// A packet names its stage ahead of its readings: a stage's statistics are
// the readings of its own packets, the end packet's reading the last
// stage's, as the record file gives them back.
TEST(MelagRecord, EachStageHasTheStatisticsOfItsOwnPackets) {
  kelo::parsers::testing::CTestFolder folder("kelo-melag-stages");
  Device device(kModelWithoutCalibration);
  // Set before the first packet, so the cycle's record is written as a file in this folder.
  device.Host().SetRecordFolder(folder.Path().string());
  device.Feed(IdentityPacket(0x11, 7) + IdentityPacket(0x10, 2010));
  // The value at offset 4 ends up in Sensor01. STERILISIEREN is stage 11 and ENDE stage 16.
  device.Feed(DataPacket({.stage = "STERILISIEREN", .raw = {{4, 1000}}}) +
              DataPacket({.seconds = 1, .stage = "STERILISIEREN", .raw = {{4, 1340}}}) +
              DataPacket({.program = 0x00, .seconds = 2, .stage = "ENDE", .raw = {{4, 900}}}) + ProtocolPacket("x"));
  ASSERT_EQ(device.Host().RecordFiles().size(), 1u);
  // The statistics come from the file on disk, so the host lets go of its own records first.
  device.Host().ReleaseRecords();
  std::vector<kelo::parsers::testing::StageStatistic> sensor01;
  for (const auto& row : kelo::parsers::testing::StatisticsOfRecordFile(device.Host().RecordFiles()[0])) {
    if (row.sensor == "Sensor01") sensor01.push_back(row);
  }
  // Each row holds the stage, the sensor, the lowest and the highest reading. If the sample were
  // added before the stage change, the 900 of the end packet would become the minimum of stage 11.
  EXPECT_EQ(sensor01, (std::vector<kelo::parsers::testing::StageStatistic>{{11, "Sensor01", 1000, 1340},
                                                                           {16, "Sensor01", 900, 900}}));
}

TEST(MelagRecord, SilenceEndsTheCycleAfter62PollsAndTheLinkAfter32) {
  Device device;
  device.Feed(Identification() + DataPacket({}));
  ASSERT_EQ(device.Host().GetLinkState(), kLinkRecording);
  // The 61st timeout still finds 60 in the counter and polls again; the next one finds 61, more
  // than kRecordingPolls, and ends the cycle.
  for (int i = 0; i < 61; ++i) device.Wait(1001);
  EXPECT_EQ(device.Host().GetLinkState(), kLinkRecording);
  device.Wait(1001);
  EXPECT_EQ(device.Host().GetLinkState(), kLinkConnected);
  // Silence does not throw the cycle away: its record is written, marked as cancelled.
  ASSERT_EQ(device.Host().Records().size(), 1u);
  EXPECT_EQ(format::Read(ProcessDataOf(device.Record()), format::process_data::kStage), 2u) << "cancelled";
  // The new connected state counts from 0 again, so 31 timeouts pass before the 32nd finds 31,
  // more than kConnectedPolls.
  for (int i = 0; i < 31; ++i) device.Wait(1001);
  EXPECT_EQ(device.Host().GetLinkState(), kLinkConnected);
  device.Wait(1001);
  EXPECT_EQ(device.Host().GetLinkState(), kLinkDisconnected);
}

// A short cycle: identification, three data packets through the stages,
// the cycle counter, the end with an error and the printed protocol.
std::string ShortCycle() {
  // Program byte 0xA2 is program 2 with the flags that ask for the cycle counter, which the next
  // packet delivers. The end packet's error 4 comes after the counter and so is not cleared by it.
  return Identification() + DataPacket({.program = 0xA2, .stage = "Vorvakuum", .raw = {{4, 100}, {6, 200}, {8, 150}, {16, 300}}}) +
         CycleCounterPacket(815) +
         DataPacket({.program = 0x22, .minutes = 1, .stage = "STERILISIEREN", .raw = {{4, 400}, {6, 500}, {8, 180}}}) +
         DataPacket({.program = 0x02, .error = 4, .minutes = 2, .seconds = 10, .stage = "ENDE"}) +
         ProtocolPacket("\x02MELAG\r\nFehler 4\r\n");
}

kelo::parsers::testing::ReplayResult Replay(const std::string& stream, ReplayMode mode, std::size_t split = 0) {
  return kelo::parsers::testing::Replay(Make, stream, mode, split, 0, 0, AddSensors);
}

TEST(MelagRecord, AShortCycleGivesTheGoldenRecordWholeAndByteByByte) {
  const std::string stream = ShortCycle();
  const auto whole = Replay(stream, ReplayMode::kWhole);
  ASSERT_EQ(whole.records.size(), 1u);
  const std::string path = kGolden + "short_cycle.dump";
  // With the variable set, the file is rewritten before it is compared, so that run checks nothing
  // against the old content. The temporary stream closes at the end of the statement, which makes
  // the new file complete for the read below.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << whole.records[0];
  EXPECT_EQ(whole.records[0], kelo::parsers::testing::ReadFixture(path));
  EXPECT_EQ(whole.linkState, kLinkConnected);
  // Fed one byte at a time, every packet is incomplete at first, so the parser has to wait without
  // losing or repeating anything.
  EXPECT_EQ(Replay(stream, ReplayMode::kByteByByte).records, whole.records);
}

// The shortest cycle of a device without calibration, after its
// identification in two pieces split at each cut position.
TEST(MelagRecord, ACycleSplitAnywhereGivesTheSameRecord) {
  // Fed in one piece ahead of the cycle, so the split falls within the cycle's own packets.
  const std::string identification = IdentityPacket(0x11, 3) + IdentityPacket(0x10, 2012);
  const std::string cycle = DataPacket({.program = 0x21, .stage = "Start", .raw = {{4, 9}}}) +
                            DataPacket({.program = 0x01, .seconds = 9, .stage = "Ende"}) + ProtocolPacket("ok");
  auto record = [&](std::size_t split) {
    Device device(kModelWithoutCalibration);
    device.Feed(identification);
    device.Feed(cycle.substr(0, split));
    device.Feed(cycle.substr(split));
    // "none" stands for any number of records other than one.
    return device.Host().Records().size() == 1 ? kelo::parsers::testing::DumpStorage(device.Record()) : "none";
  };
  // Splitting at the full length makes the second piece empty, which gives the unsplit reference.
  const std::string whole = record(cycle.size());
  // Without this check, a parser that never records would pass, since "none" equals "none" at each
  // split.
  ASSERT_NE(whole, "none");
  for (std::size_t split : kelo::parsers::testing::CutPositions(cycle)) ASSERT_EQ(record(split), whole) << "split at " << split;
}

TEST(MelagRecord, GarbageBetweenPacketsIsSkipped) {
  // The filler contains no 0x01, the byte that begins every packet, so all of it can be dropped.
  const std::string garbage(150, '\x7E');
  const auto clean = Replay(ShortCycle(), ReplayMode::kWhole);
  // ShortCycle starts with the identification; cutting off that length allows garbage to be put
  // between the two parts.
  const std::string stream = garbage + Identification() + garbage + ShortCycle().substr(Identification().size());
  EXPECT_EQ(Replay(stream, ReplayMode::kWhole).records, clean.records);
}

}  // namespace
}  // namespace kelo::parsers::melag
