// The Cefla frame parser on the test host: the poll of a silent device
// under the frozen clock, the golden record of a composed cycle however the
// stream is cut, the result words, the notification lines, a new cycle
// counter, the time-out and the bounds on what a record may learn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/binary_data/packet_texts.h"
#include "parsers/cefla_generic/cefla_generic_family.h"
#include "parsers/cefla_generic/tests/cefla_frames.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/stream/testing/stream_printout.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "protocols/testing/dialogue.h"

namespace kelo::parsers::cefla {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::regex::RegexSensor;
using kelo::parsers::stream::testing::DateOf;
using namespace kelo::parsers::cefla::testing;

using Object = shell::ParserObject<CeflaGenericFamily>;
using Printout = kelo::parsers::stream::testing::CPrintout<Object>;

const std::string kTests = KELO_SOURCE_DIR "/parsers/cefla_generic/tests/";

const std::vector<RegexSensor>& SensorRows() {
  static const std::vector<RegexSensor> rows = [] {
    std::vector<RegexSensor> list;
    for (const auto& sensor : kSensors) list.push_back({sensor.storage_name, sensor.key});
    return list;
  }();
  return rows;
}

std::vector<std::string> SentBytes(Printout& device) {
  std::vector<std::string> sent;
  for (const auto& item : device.Host().Sent()) {
    const auto bytes = kelo::protocol_testing::BytesOf(item.value);
    sent.emplace_back(bytes.begin(), bytes.end());
  }
  return sent;
}

std::string Result(Printout& device, std::size_t i = -1) {
  return std::string(format::Read(device.Data(i), format::process_data::kResult).GetString());
}

// The stream data's text (UTF-16LE).
std::u16string StreamText(const kelo::parsers::stream::testing::CParserOnHost& device) {
  CKeloStream stream = device.Section(Section::StreamData).GetStream(format::SectionName(Section::StreamData));
  std::u16string text(stream.GetSize() / 2, u'\0');
  if (!text.empty()) stream.Read(text.data(), static_cast<ULONG>(text.size() * 2), 0);
  return text;
}

std::vector<std::string> StageNames(Printout& device) {
  CKeloProperty stage = device.Data().GetProperty(format::process_data::kStage.id, sofNoCreate);
  std::vector<std::string> names;
  std::string all = stage.GetFormat().GetString();
  std::size_t from = 0;
  for (std::size_t at; (at = all.find('\n', from)) != std::string::npos; from = at + 1) names.push_back(all.substr(from, at - from));
  names.push_back(all.substr(from));
  return names;
}

TEST(CeflaRecord, TheParserPollsASilentDeviceEvery10Seconds) {
  Printout device(SensorRows());
  device.Wait(0);
  device.Wait(10000);
  EXPECT_TRUE(device.Host().Sent().empty()) << "not before 10 s have passed";
  device.Wait(1);
  EXPECT_EQ(SentBytes(device), std::vector<std::string>{"SY\n"});
  ASSERT_EQ(device.Host().Sent()[0].kind, kelo::parsers::testing::SentItem::kSend);
  device.Wait(9999);
  device.Wait(2);
  EXPECT_EQ(SentBytes(device), (std::vector<std::string>{"SY\n", "SY\n"})) << "a new period after each poll";
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);

  device.Feed(FrameBytes({}));
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  device.Wait(10001);
  EXPECT_EQ(device.LinkState(), kLinkDisconnected) << "10 s without a frame";
  EXPECT_EQ(SentBytes(device).size(), 2u) << "a connected device is not polled";
  device.Wait(10001);
  EXPECT_EQ(SentBytes(device), (std::vector<std::string>{"SY\n", "SY\n", "SY\n"}));
}

// A line that garbles every long frame records nothing, and says why: three
// refused in a row show the device message, and the next frame read (here a
// short one, which carries no sum) takes it back.
TEST(CeflaRecord, LongFramesThatAllFailTheirSumAreSaidInTheDeviceMessageUntilOneIsRead) {
  Printout device(SensorRows());
  const auto message = [&] {
    return std::string(format::Read(device.Host().Information(), format::information::kDeviceMessage).GetString());
  };
  const std::string refused = FrameBytes({.sum_error = 1});
  device.Feed(refused + refused);
  EXPECT_EQ(message(), "") << "two may be the line's noise";
  device.Feed(refused);
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
  EXPECT_EQ(message(), kelo::text::Utf8ToAnsi(kelo::text::Utf16ToUtf8(kelo::com::LoadString(kelo::parsers::packets::kIdsPacketsRefused))));
  EXPECT_FALSE(message().empty());
  device.Feed(FrameBytes({.is_long = false}));
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(message(), "");
}

// The composed cycle: a frame at rest, then frames of a running B 134 cycle
// (program 8) every 10 s through three phases, its last three frames short
// ones that a whole feed hands over in one read, a warning repeated over
// three frames, an error once, then the device at rest.
TEST(CeflaRecord, AComposedCycleGivesTheGoldenRecordHoweverItIsCut) {
  const std::string fixture = kelo::parsers::testing::ReadFixture(kTests + "fixtures/cefla_cycle.bin");
  ASSERT_EQ(fixture.size(), 166u * 4 + 164u * 3);
  kelo::parsers::regex::testing::ExpectGoldenHoweverCut(
      {.factory = kelo::parsers::regex::testing::MakeParser<Object>,
       .fixture = fixture,
       .golden_path = kTests + "golden/cefla_cycle.dump",
       .prepare = kelo::parsers::regex::testing::SensorsPreparer(SensorRows()),
       .tick_ms = 0});

  Printout device(SensorRows());
  device.Feed(fixture);
  ASSERT_EQ(device.Host().Records().size(), 1u);
  EXPECT_EQ(std::string(format::Read(device.Data(), format::process_data::kProgramName).GetString()),
            "B 134\xB0" "C Universal");
  EXPECT_EQ(Result(device), "OK E123") << "the error code follows the result";
  EXPECT_EQ(device.Stage(), 1u) << "completed";
  EXPECT_EQ(DateOf(device.Data(), format::process_data::kStart), "2026-12-29 10:00:10");
  EXPECT_EQ(DateOf(device.Data(), format::process_data::kEnd), "2026-12-29 10:01:10");
  EXPECT_EQ(std::string(format::Read(device.Information(), format::information::kDeviceId).GetString()), "CF000042");
  EXPECT_EQ(format::Read(device.Information(), format::information::kCycleCounter), 0x0102u);
  EXPECT_EQ(StageNames(device), (std::vector<std::string>{"Inconnu", "Cycle termin\xE9", "Annul\xE9", "Enregistrement",
                                                           "Start cycle", "Sterilization start", "Drying start",
                                                           "Inconnu"}));
  EXPECT_EQ(StreamText(device), u"29.12.26 10:00:20 W3\n29.12.26 10:00:40 E123\n");
  EXPECT_EQ(device.Samples("Sensor05"), (std::vector<LONG>{1000, 995, 1005, 3000, 3000}));
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{200, 1340, 1345, 1350, 500}));
}

TEST(CeflaRecord, TheResultFollowsTheProgramAndTheFirstErrorCode) {
  struct Case {
    const char* name;
    std::vector<Frame> frames;
    const char* result;
    ULONG stage;
  } cases[] = {
      {"a clean run", {{.phase = 10}, {.phase = 120}, {.phase = 0}}, "OK", 1},
      {"a power failure", {{.phase = 10}, {.program = 22, .phase = 120}, {.phase = 0}}, "NOK", 2},
      {"a cleaning cycle with an error",
       {{.program = 21, .phase = 10}, {.program = 21, .code = "W100", .phase = 60},
        {.program = 21, .code = "E200", .phase = 60}, {.program = 21, .code = "E310", .phase = 60}, {.phase = 0}},
       "NOK E2", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Printout device(SensorRows());
    for (const Frame& frame : c.frames) device.Feed(FrameBytes(frame));
    ASSERT_EQ(device.Host().Records().size(), 1u);
    EXPECT_EQ(Result(device), c.result);
    EXPECT_EQ(device.Stage(), c.stage);
  }
}

TEST(CeflaRecord, ANewCycleCounterEndsTheCycleAndStartsTheNextWithTheSameFrame) {
  Printout device(SensorRows());
  device.Feed(FrameBytes({.clock = "291226100000", .phase = 10}) + FrameBytes({.clock = "291226100100", .phase = 120}) +
              FrameBytes({.cycles_total = 0x0103, .clock = "291226100500", .phase = 10}));
  ASSERT_EQ(device.Host().Records().size(), 2u);
  EXPECT_EQ(device.Stage(0), 2u) << "cancelled";
  EXPECT_EQ(DateOf(device.Data(0), format::process_data::kEnd), "2026-12-29 10:05:00");
  EXPECT_EQ(format::Read(device.Information(1), format::information::kCycleCounter), 0x0103u);
  EXPECT_EQ(DateOf(device.Data(1), format::process_data::kStart), "2026-12-29 10:05:00");
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  device.Feed(FrameBytes({.cycles_total = 0x0103, .clock = "291226101000", .phase = 0}));
  EXPECT_EQ(device.Stage(1), 1u);
}

// A short frame counts the good cycles, a long one all of them: a device
// that sends both forms in one cycle does not split it.
TEST(CeflaRecord, FramesOfBothFormsWithTheirOwnCountsKeepOneCycle) {
  Printout device(SensorRows());
  device.Feed(FrameBytes({.cycles_ok = 0x64, .cycles_total = 0x102, .clock = "291226100000", .phase = 10}) +
              FrameBytes({.cycles_ok = 0x64, .clock = "291226100100", .phase = 120, .is_long = false}) +
              FrameBytes({.cycles_ok = 0x64, .cycles_total = 0x102, .clock = "291226100200", .phase = 130}) +
              FrameBytes({.cycles_ok = 0x64, .clock = "291226100300", .phase = 0, .is_long = false}));
  ASSERT_EQ(device.Host().Records().size(), 1u);
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_EQ(device.Samples("Sensor01").size(), 3u);
  EXPECT_EQ(format::Read(device.Information(), format::information::kCycleCounter), 0x0102u);
}

// A frame whose clock cannot be read gives no sample; the cycle's start is
// the first clock that can be read, so the frames after it keep theirs.
TEST(CeflaRecord, AnUnreadableClockCostsOnlyItsOwnSample) {
  Printout device(SensorRows());
  device.Feed(FrameBytes({.clock = "99122610000X", .phase = 10, .words = {{41, 100}}}) +
              FrameBytes({.clock = "291226100010", .phase = 10, .words = {{41, 200}}}) +
              FrameBytes({.clock = "291226100020", .phase = 10, .words = {{41, 300}}}) +
              FrameBytes({.clock = "291226100030", .phase = 0}));
  ASSERT_EQ(device.Host().Records().size(), 1u);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{200, 300}));
  EXPECT_EQ(DateOf(device.Data(), format::process_data::kStart), "2026-12-29 10:00:10");
  EXPECT_EQ(std::string(format::Read(device.Information(), format::information::kDeviceId).GetString()), "CF000042")
      << "the first frame still names the device";
}

// A clock set back before the start or more than the time line holds (497
// days) after it gives no sample, where the later would wrap to an early time.
TEST(CeflaRecord, AClockTheTimeLineCannotHoldCostsOnlyItsOwnSample) {
  Printout device(SensorRows());
  device.Feed(FrameBytes({.clock = "291226100000", .phase = 10, .words = {{41, 100}}}) +
              FrameBytes({.clock = "291228100000", .phase = 10, .words = {{41, 200}}}) +
              FrameBytes({.clock = "281226100000", .phase = 10, .words = {{41, 300}}}) +
              FrameBytes({.clock = "291226100010", .phase = 10, .words = {{41, 400}}}) +
              FrameBytes({.clock = "291226100020", .phase = 0}));
  ASSERT_EQ(device.Host().Records().size(), 1u);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{100, 400}));
  EXPECT_EQ(device.SampleSeconds(), (std::vector<ULONG>{0, 10}));
}

TEST(CeflaRecord, TenMinutesWithoutAFrameCancelTheCycle) {
  Printout device(SensorRows());
  device.Feed(FrameBytes({.phase = 10}));
  device.Wait(600000);
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  device.Wait(1);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  ASSERT_EQ(device.Host().Records().size(), 1u);
  EXPECT_EQ(device.Stage(), 2u);
}

// A device that alternates its phases, or sends a new code in every frame,
// leaves a bounded state list and bounded lines, and the log says so once.
TEST(CeflaRecord, PhaseNamesAndNotificationCodesAreBoundedAndReportedOnce) {
  CComPtr<Object> object = MakeComObject<Object>();
  std::vector<std::string> reports;
  object->GetParser().GetLog().SetSink([&](const std::string& text) { reports.push_back(text); });
  CComPtr<IParser> parser;
  ASSERT_EQ(object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser)), S_OK);
  kelo::parsers::stream::testing::CParserOnHost device(parser,
                                                       kelo::parsers::regex::testing::SensorsPreparer(SensorRows()));
  std::string stream;
  for (unsigned i = 0; i < 400; ++i) {
    stream += FrameBytes({.code = Hex(0xE001 + i, 4), .phase = i % 2 == 0 ? 60u : 70u});
  }
  device.Feed(stream + FrameBytes({.phase = 0}));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Samples("Sensor01").size(), 400u) << "every frame is still a sample";
  CKeloProperty stage = device.Section(Section::ProcessData).GetProperty(format::process_data::kStage.id, sofNoCreate);
  const std::string names = stage.GetFormat().GetString();
  EXPECT_EQ(static_cast<std::size_t>(std::count(names.begin(), names.end(), '\n')), 4 + kMaxStageNames);
  const std::u16string lines = StreamText(device);
  EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), u'\n')), kelo::parsers::kMaxMarkers);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("phase names"), std::string::npos) << reports[0];
}

}  // namespace
}  // namespace kelo::parsers::cefla
