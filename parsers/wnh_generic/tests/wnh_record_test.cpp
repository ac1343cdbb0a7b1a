// The W&H packet parser on the test host: the acknowledgement as the
// transport sends it, when a cycle starts, the identifier after a restart,
// the results of end and alarm packets, silence, and the golden cycles of
// the composed stream however it is cut.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/oleaut/safearray.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_statistics.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/wnh_generic/states_wnh.h"
#include "parsers/wnh_generic/tests/wnh_packets.h"
#include "parsers/wnh_generic/wnh_generic_family.h"

namespace kelo::parsers::wnh {
namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReplayMode;
using namespace kelo::parsers::wnh::testing;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/wnh_generic/tests/";
const std::string kIdentification("\x43\x00\x01\x07\x04\xD2\x0D\x0A", 8);
const std::string kAcknowledgement("\x52\x00\x01\x07\x04\xD2\x0D\x0A", 8);

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<WnHGenericFamily>>(); }

std::string BytesOf(const VARIANT& value) {
  if (value.vt != (VT_ARRAY | VT_UI1) || value.parray == nullptr) return "?";
  std::string bytes;
  for (LONG i = 0; i < static_cast<LONG>(value.parray->rgsabound[0].cElements); ++i) {
    BYTE byte = 0;
    if (FAILED(SafeArrayGetElement(value.parray, &i, &byte))) return "?";
    bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

class Device : public CParserOnHost {
 public:
  Device() : CParserOnHost(Make(), kelo::parsers::testing::AddFourSensors) {}
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const auto& item : Host().Sent()) sent.push_back(BytesOf(item.value));
    return sent;
  }
  std::string DeviceStorageId() {
    return format::Read(Host().Information(), format::information::kDeviceId).GetString();
  }
};

// A cycle that starts with pre-vacuum and ends as the test says.
std::string CycleEndingWith(const std::string& last) {
  return DataPacket({.phase = 2}) + DataPacket({.phase = 11}) + DataPacket({.phase = 12}) + last;
}

TEST(WnHRecord, TheClassAnswersOptionsAndRefusesMissingStorages) {
  CComPtr<IParser> parser = Make();
  ASSERT_TRUE(parser);
  LONG options = 0;
  EXPECT_EQ(parser->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024) << "before any put_Options";
  EXPECT_EQ(parser->WriteParserInfo(nullptr), E_INVALIDARG);
  EXPECT_EQ(parser->DescribeDevice(nullptr), E_FAIL);
}

TEST(WnHRecord, TheIdentificationIsStoredAndAcknowledgedInTheCallThatConnects) {
  Device device;
  ASSERT_EQ(device.LinkState(), kLinkDisconnected);
  device.Feed(kIdentification);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAcknowledgement}) << "exactly these 8 bytes, once";
  device.Feed(DataPacket({.phase = 1}));
  EXPECT_EQ(device.LinkState(), kLinkConnected) << "phase 1 runs no program";
  device.Feed(DataPacket({.phase = 5}));
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  device.Feed(kIdentification);
  EXPECT_EQ(device.Sent().size(), 1u) << "not answered while recording";
  device.Feed(EndPacket());
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::information::kDeviceId, Section::Information), "2007-1234");
}

// The link falls silent and comes back: the new connected state takes the
// identifier the parser kept.
TEST(WnHRecord, AfterTheLinkWasLostTheKeptIdentifierStartsTheCycle) {
  Device device;
  device.Feed(kIdentification);
  device.Wait(kConnectedTimeoutMs + 1);
  ASSERT_EQ(device.LinkState(), kLinkDisconnected);
  device.Feed(CycleEndingWith(EndPacket()));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::information::kDeviceId, Section::Information), "2007-1234");
  EXPECT_EQ(device.Sent().size(), 1u);
}

TEST(WnHRecord, ADeviceThatNeverIdentifiesItselfGetsNoCycle) {
  Device device;
  device.Feed(CycleEndingWith(EndPacket()));
  EXPECT_EQ(device.Records(), 0u);
  EXPECT_TRUE(device.Sent().empty());
}

// After a restart the parser parameter is gone: the identifier the device
// storage holds from the last cycle names the device until it identifies
// itself again, and the running cycle is recorded.
TEST(WnHRecord, AfterARestartTheDeviceStoragesIdentifierStandsIn) {
  Device before;
  before.Feed(kIdentification + CycleEndingWith(EndPacket()));
  ASSERT_EQ(before.Records(), 1u);
  ASSERT_EQ(before.DeviceStorageId(), "2007-1234") << "the cycle wrote it into the device storage";

  Device restarted;
  restarted.Host().Information().CreateProperty(format::information::kDeviceId.id).SetValueString("2007-1234", false,
                                                                                                   true);
  restarted.Feed(DataPacket({.phase = 11}) + DataPacket({.phase = 12}) + EndPacket());
  ASSERT_EQ(restarted.Records(), 1u);
  EXPECT_EQ(restarted.Text(format::information::kDeviceId, Section::Information), "2007-1234");
  EXPECT_EQ(restarted.Stage(), 1u);
  // A new identification wins over the stored one.
  restarted.Feed(DeviceIdPacket(9, 77) + CycleEndingWith(EndPacket()));
  ASSERT_EQ(restarted.Records(), 2u);
  EXPECT_EQ(restarted.Text(format::information::kDeviceId, Section::Information), "2009-77");
}

TEST(WnHRecord, EndAndAlarmPacketsGiveResultTextsAndState) {
  struct Case {
    const char* name;
    std::string stream;
    const char* result;
    ULONG stage;
    const char* line;  // null: no text line
  } cases[] = {
      {"end", CycleEndingWith(EndPacket()), "OK", 1, nullptr},
      {"alarm 12", CycleEndingWith(AlarmPacket(12)), "A12", 2, nullptr},
      {"alarm 255", CycleEndingWith(AlarmPacket(255)), "A255", 2, nullptr},
      {"alarm 99 after drying", CycleEndingWith(AlarmPacket(99)), "Annulation manuelle", 2,
       "Charge st\xE9rilis\xE9" "e mais pas s\xE9" "ch\xE9" "e\n !! Pour utilisation imm\xE9" "diate seulement !!\n"},
      {"alarm 99 in sterilisation",
       DataPacket({.phase = 2}) + DataPacket({.phase = 11}) + AlarmPacket(99), "Annulation manuelle", 2,
       "Charge non st\xE9rile\n"},
      // Drying counts only after sterilisation.
      {"alarm 99 in drying without sterilisation",
       DataPacket({.phase = 2}) + DataPacket({.phase = 12}) + AlarmPacket(99), "Annulation manuelle", 2,
       "Charge non st\xE9rile\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device;
    device.Feed(kIdentification + c.stream);
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.LinkState(), kLinkConnected);
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result);
    EXPECT_EQ(device.Stage(), c.stage);
    const std::string dump = device.Dump();
    for (const char* text : {"Charge st", "Charge non"}) {
      const bool expected = c.line != nullptr && std::string(c.line).find(text) == 0;
      EXPECT_EQ(dump.find(kelo::parsers::testing::DumpedText(text)) != std::string::npos, expected) << text;
    }
    if (c.line != nullptr) {
      EXPECT_NE(dump.find(kelo::parsers::testing::DumpedText(c.line)), std::string::npos) << c.line;
    }
  }
}

TEST(WnHRecord, SilenceEndsTheCycleAfterTenMinutesAndTheLinkAfterThirtySeconds) {
  Device device;
  device.Feed(kIdentification + DataPacket({.phase = 11}));
  ASSERT_EQ(device.LinkState(), kLinkRecording);
  device.Wait(kRecordingTimeoutMs);
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  device.Wait(1);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Stage(), 2u) << "cancelled";
  EXPECT_EQ(device.Text(format::process_data::kResult), "") << "no result text";
  device.Wait(kConnectedTimeoutMs + 1);
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
}

// The link state is put into 3 to 5 outside the parser: any other value
// keeps it from connecting, so no cycle is recorded.
TEST(WnHRecord, ALinkStateOutsideThreeToFiveNeverConnects) {
  Device device;
  device.Host().SetLinkState(1);
  device.Feed(kIdentification + CycleEndingWith(EndPacket()));
  EXPECT_EQ(device.Records(), 0u);
  EXPECT_EQ(device.LinkState(), 1u);
}

// Two cycles composed by hand: program 4 (B-Standard 134 on a model of no
// type) from pre-vacuum through sterilisation and drying to its end, then
// program 7 (B-Standard 121) cancelled by hand once drying had begun.
TEST(WnHRecord, TheComposedCyclesGiveTheGoldenRecordsHoweverTheStreamIsCut) {
  const std::string stream = kelo::parsers::testing::ReadFixture(kFolder + "fixtures/wnh_cycles.bin");
  ASSERT_EQ(stream.size(), 220u);
  // No clock time passes between pieces: the records take their times from
  // the clock, and every cut must stamp alike.
  auto replay = [&](ReplayMode mode, std::size_t split) {
    return kelo::parsers::testing::Replay(Make, stream, mode, split, 0, 0, kelo::parsers::testing::AddFourSensors)
        .records;
  };
  const std::vector<std::string> whole = replay(ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), 2u);
  const std::string golden = kFolder + "golden/wnh_cycles.dump";
  const std::string joined = whole[0] + "----\n" + whole[1];
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << joined;
  EXPECT_EQ(joined, kelo::parsers::testing::ReadFixture(golden));
  EXPECT_EQ(replay(ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream)) {
    ASSERT_EQ(replay(ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }

  kelo::parsers::testing::CTestFolder folder("kelo-wnh-cycles");
  Device device;
  device.Host().SetRecordFolder(folder.Path().string());
  device.Feed(stream);
  EXPECT_EQ(device.Sent(), std::vector<std::string>{kAcknowledgement});
  ASSERT_EQ(device.Records(), 2u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "B-Standard 121");
  EXPECT_EQ(device.Text(format::process_data::kResult), "Annulation manuelle");
  EXPECT_EQ(device.Samples("Sensor04"), (std::vector<LONG>{-70, 110, -50}));
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{400, 1215, 1000}));
  ASSERT_EQ(device.Host().RecordFiles().size(), 2u);
  const std::string first = device.Host().RecordFiles()[0];
  device.Host().ReleaseRecords();
  // The first cycle's five samples by stage (the idle packet of phase 1
  // before it is none of them): pre-vacuum, sterilisation, drying.
  using Row = kelo::parsers::testing::StageStatistic;
  const std::vector<Row> expected = {
      {4, "Sensor01", 300, 800},   {4, "Sensor02", 1000, 1200}, {4, "Sensor03", 1100, 1150},
      {4, "Sensor04", -85, -80},   {5, "Sensor01", 1345, 1350}, {5, "Sensor02", 1400, 1405},
      {5, "Sensor03", 1350, 1352}, {5, "Sensor04", 212, 215},   {6, "Sensor01", 1100, 1100},
      {6, "Sensor02", 1300, 1300}, {6, "Sensor03", 1340, 1340}, {6, "Sensor04", -60, -60},
  };
  EXPECT_EQ(kelo::parsers::testing::StatisticsOfRecordFile(first), expected);
}

}  // namespace
}  // namespace kelo::parsers::wnh
