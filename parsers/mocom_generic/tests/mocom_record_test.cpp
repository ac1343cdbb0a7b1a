// The Mocom parser on the test host: the poll as the transport receives
// it, once a second while the device is silent, connecting and the cycle's
// start and end, the layout the device module's model word selects, the
// time-outs, and the golden cycle of the composed stream however it is cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "parsers/binary_data/packet_texts.h"
#include "parsers/framework/testing/record_statistics.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/mocom_generic/mocom_generic_family.h"
#include "parsers/mocom_generic/states_mc.h"
#include "parsers/mocom_generic/tests/mocom_frames.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_stages.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreStage;
using kelo::store::CKeloStoreStages;

namespace kelo::parsers::mocom {

using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReplayMode;
using kelo::parsers::testing::SentItem;
using namespace kelo::parsers::mocom::testing;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/mocom_generic/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<MocomGenericFamily>>(); }

// "Sensor01" to "Sensor05" with 4-byte samples, as the device module
// writes them.
void AddFiveSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(Section::Sensors));
  sensors.SetClass(format::SectionClass(Section::Sensors));
  for (const char* name : {"Sensor01", "Sensor02", "Sensor03", "Sensor04", "Sensor05"}) {
    CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

void SetModel(kelo::parsers::testing::CTestHost& host, LONG model) {
  host.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(model, false, true);
}

// Each item the parser handed the transport, as "send <bytes>" or
// "control <value>"; the bytes are what the serial line writes.
std::vector<std::string> Described(const std::vector<SentItem>& items) {
  std::vector<std::string> described;
  for (const SentItem& item : items) {
    if (item.kind == SentItem::kControl) {
      described.push_back("control");
    } else if (item.value.vt == VT_BSTR && item.value.bstrVal != nullptr) {
      described.push_back("send " + std::string(CString(item.value.bstrVal).GetString()));
    } else {
      described.push_back("send ?");
    }
  }
  return described;
}

// The record file's stages, each as its code and the sample it began at,
// as the store model reads them back.
std::vector<std::pair<ULONG, ULONG>> StagesOfRecordFile(const std::string& path) {
  std::vector<std::pair<ULONG, ULONG>> begun;
  CKeloStoreRecord record(CKeloStorage::OpenFile(path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> device = record.GetDevice();
  CManagedObjectPtr<CKeloStoreStages> stages = device ? device->GetStages() : nullptr;
  if (!stages) return begun;
  for (ULONG i = 0; i < stages->GetCount(true); ++i) {
    if (CManagedObjectPtr<CKeloStoreStage> stage = stages->GetStage(i)) {
      begun.emplace_back(stage->GetCode(), stage->GetStartIndex());
    }
  }
  return begun;
}

class Device : public CParserOnHost {
 public:
  Device() : CParserOnHost(Make(), AddFiveSensors) {}
  std::vector<std::string> Sent() { return Described(Host().Sent()); }
  ULONG CycleCounter() const {
    return CComVariant(Section(Section::Information).GetProperty(format::information::kCycleCounter.id, sofNoCreate)
                           .GetValue())
        .ulVal;
  }
};

Fields Running(unsigned phase) {
  Fields fields;
  fields.phase = phase;
  return fields;
}

Fields Ending(unsigned error, unsigned phase = 180) {
  Fields fields;
  fields.phase = phase;
  fields.error = error;
  return fields;
}

const std::string kPoll = "send SY\n";

// The device is silent: the parser asks once a second from the first
// tick, strictly after each second, also while the 32-bit tick count wraps (the frozen clock starts
// just below it); a frame stops the polls, and ten silent seconds later
// they start again.
TEST(MocomRecord, TheHostPollsOnceASecondWhileItHearsNothing) {
  Device device;
  device.Wait(0);  // the transport's first tick starts the parser
  device.Wait(kPollIntervalMs);
  EXPECT_TRUE(device.Sent().empty()) << "not before the second is over";
  device.Wait(1);
  ASSERT_EQ(device.Sent(), std::vector<std::string>{kPoll});
  for (int second = 2; second <= 70; ++second) {
    device.Wait(kPollIntervalMs);
    ASSERT_EQ(device.Sent().size(), static_cast<std::size_t>(second - 1)) << "second " << second;
    device.Wait(1);
  }
  EXPECT_EQ(device.Sent(), std::vector<std::string>(70, kPoll));

  device.Feed(Frame(Running(0)));
  ASSERT_EQ(device.LinkState(), kLinkConnected);
  device.Wait(kConnectedTimeoutMs);
  EXPECT_EQ(device.Sent().size(), 70u) << "no poll while connected";
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  device.Wait(1);
  ASSERT_EQ(device.LinkState(), kLinkDisconnected);
  device.Wait(kPollIntervalMs + 1);
  EXPECT_EQ(device.Sent().size(), 71u);
  EXPECT_EQ(device.Sent().back(), kPoll);
}

TEST(MocomRecord, AFrameWithAWrongSumNeitherConnectsNorCounts) {
  Device device;
  Fields wrong = Running(30);
  wrong.sum = Sum::kWrong;
  device.Feed(Frame(wrong));
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
  device.Feed(Frame(Running(0)) + Frame(Running(30)) + Frame(wrong) + Frame(Running(40)) + Frame(Ending(0)));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Samples("Sensor01").size(), 2u);
}

// A line that garbles every frame records nothing, and says why: three
// whole frames refused in a row show the device message, the next frame
// read takes it back, and refusals among frames read show nothing.
TEST(MocomRecord, FramesThatAllFailTheirSumAreSaidInTheDeviceMessageUntilOneIsRead) {
  Device device;
  const auto message = [&] {
    return std::string(format::Read(device.Host().Information(), format::information::kDeviceMessage).GetString());
  };
  Fields wrong = Running(30);
  wrong.sum = Sum::kWrong;
  std::string unterminated = Frame(Running(30));
  unterminated.back() = 'X';
  device.Feed(Frame(wrong) + unterminated);
  EXPECT_EQ(message(), "") << "two may be the line's noise";
  device.Feed(Frame(wrong));
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
  EXPECT_EQ(message(), kelo::text::Utf8ToAnsi(kelo::text::Utf16ToUtf8(kelo::com::LoadString(kelo::parsers::packets::kIdsPacketsRefused))));
  EXPECT_FALSE(message().empty());
  device.Feed(Frame(Running(0)));
  EXPECT_EQ(message(), "");
  device.Feed(Frame(wrong) + Frame(wrong) + Frame(Running(30)) + Frame(wrong) + Frame(wrong));
  EXPECT_EQ(message(), "");
}

// The model word selects the layout: where the cycle number stands, and
// which program and error tables apply.
TEST(MocomRecord, TheModelWordSelectsTheLayout) {
  struct Case {
    const char* name;
    LONG model;  // -1: not written
    unsigned program, group, error;
    const char* program_name;
    const char* result;
    ULONG stage;
    ULONG cycle;
  } cases[] = {
      {"Futura", 1, 10, 0, 0, "TEST DE VIDE", "OK", 1, 0x0153},
      {"Futura error 0x15", 1, 11, 0, 0x15, "134\xB0" "C HELIX", "E000", 2, 0x0153},
      {"Millenium", 0, 12, 9, 0, "12 - 9", "OK", 1, 0x1234},
      {"Millenium error 0x33", 0, 1, 10, 0x33, "TEST DE VIDE", "51", 2, 0x1234},
      {"no model word is Millenium", -1, 0, 9, 23, "134\xB0" "C POREUX", "E 000", 2, 0x1234},
      {"another model word is Millenium", 2, 0, 9, 0, "134\xB0" "C POREUX", "OK", 1, 0x1234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device;
    if (c.model != -1) SetModel(device.Host(), c.model);
    Fields first = Running(30);
    first.futura_cycle = 0x0153;
    first.millenium_cycle = 0x1234;
    first.program = c.program;
    first.group = c.group;
    device.Feed(Frame(Running(0)) + Frame(first) + Frame(Running(70)) + Frame(Ending(c.error)));
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.Text(format::process_data::kProgramName), c.program_name);
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result);
    EXPECT_EQ(device.Stage(), c.stage);
    EXPECT_EQ(device.CycleCounter(), c.cycle);
    EXPECT_EQ(device.Text(format::information::kDeviceId, Section::Information), "BRAVO1");
    EXPECT_EQ(device.LinkState(), kLinkConnected);
  }
}

TEST(MocomRecord, SilenceEndsTheCycleAfterTenMinutesAndTheLinkAfterTenSeconds) {
  Device device;
  device.Feed(Frame(Running(30)));
  ASSERT_EQ(device.LinkState(), kLinkRecording);
  device.Wait(kRecordingTimeoutMs);
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  device.Wait(1);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Stage(), 2u) << "cancelled";
  EXPECT_EQ(device.Text(format::process_data::kResult), "");
  EXPECT_TRUE(device.Sent().empty());
  device.Wait(kConnectedTimeoutMs + 1);
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
}

// One Millenium cycle composed by hand: an idle frame connects; program
// 121 °C POREUX runs through CS, PV, SS (a frame with a wrong sum between
// its two frames is skipped) and DE; phase 180 with error 0 ends it.
TEST(MocomRecord, TheComposedCycleGivesTheGoldenRecordHoweverTheStreamIsCut) {
  const std::string stream = kelo::parsers::testing::ReadFixture(kFolder + "fixtures/mocom_cycle.bin");
  ASSERT_EQ(stream.size(), 4u + 8 * kFrameLength);
  auto replay = [&](ReplayMode mode, std::size_t split) {
    return kelo::parsers::testing::Replay(Make, stream, mode, split, 0, 0, AddFiveSensors).records;
  };
  const std::vector<std::string> whole = replay(ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), 1u);
  const std::string golden = kFolder + "golden/mocom_cycle.dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], kelo::parsers::testing::ReadFixture(golden));
  EXPECT_EQ(replay(ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream)) {
    ASSERT_EQ(replay(ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }

  kelo::parsers::testing::CTestFolder folder("kelo-mocom-cycle");
  Device device;
  device.Host().SetRecordFolder(folder.Path().string());
  device.Feed(stream);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "121\xB0" "C POREUX");
  EXPECT_EQ(device.Text(format::process_data::kResult), "OK");
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_EQ(device.Text(format::information::kDeviceId, Section::Information), "BRAVO1");
  EXPECT_EQ(device.CycleCounter(), 0x0123u) << "Millenium: bytes 13 to 16";
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{266, 1000, 1340, 1342, 900}));
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{250, 990, 1345, 1346, 880}));
  EXPECT_EQ(device.Samples("Sensor05"), (std::vector<LONG>{95, 105, 400, 401, 20}));
  ASSERT_EQ(device.Host().RecordFiles().size(), 1u);
  const std::string file = device.Host().RecordFiles()[0];
  device.Host().ReleaseRecords();
  // Each stage with the sample it began at, as the store model reads them:
  // the phase-180 frame writes "Terminer" (5) before the cycle ends (1).
  EXPECT_EQ(StagesOfRecordFile(file),
            (std::vector<std::pair<ULONG, ULONG>>{{6, 0}, {10, 1}, {17, 2}, {22, 4}, {5, 4}, {1, 4}}));
  using Row = kelo::parsers::testing::StageStatistic;
  std::vector<Row> expected;
  struct StageSamples {
    ULONG stage;
    std::vector<LONG> s1, s2, s3, s4, s5;
  } samples[] = {{6, {266}, {250}, {260}, {255}, {95}},
                {10, {1000}, {990}, {995}, {1005}, {105}},
                {17, {1340, 1342}, {1345, 1346}, {1338, 1339}, {1350, 1351}, {400, 401}},
                {22, {900}, {880}, {870}, {860}, {20}}};
  for (const StageSamples& s : samples) {
    const std::vector<LONG>* values[] = {&s.s1, &s.s2, &s.s3, &s.s4, &s.s5};
    for (int n = 0; n < 5; ++n) {
      const auto [low, high] = std::minmax_element(values[n]->begin(), values[n]->end());
      expected.push_back({s.stage, "Sensor0" + std::to_string(n + 1), *low, *high});
    }
  }
  EXPECT_EQ(kelo::parsers::testing::StatisticsOfRecordFile(file), expected);
}

}  // namespace
}  // namespace kelo::parsers::mocom
