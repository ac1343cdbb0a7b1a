// The Sterrad NX parser on the test host: the acknowledgement and the
// transport signal as the transport sees them, the stage of each phase,
// messages that never end whole and the framing after them, the result,
// the reduced measurements, and the golden cycles of a composed stream
// however it is cut.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/oleaut/safearray.h"
#include "platform/sys/time_zone.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "platform/contracts/parser_interfaces.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/jnj_sterradnx/jnj_sterradnx_family.h"
#include "parsers/jnj_sterradnx/tests/sterradnx_messages.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_printout.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::sterradnx {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::SentItem;
using namespace kelo::parsers::sterradnx::testing;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/jnj_sterradnx/tests/";
const Readings kReadings = {101, 102, 103, 104, 105, 106, 107, 108, 109};
constexpr std::uint32_t kStart = 1709280000;  // 2024-03-01 08:00 UTC

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<JnJSterradNxFamily>>(); }

// The nine sensors the device module gives the record.
void AddNineSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(Section::Sensors));
  sensors.SetClass(format::SectionClass(Section::Sensors));
  for (const char* name :
       {"Sensor01", "Sensor02", "Sensor03", "Sensor04", "Sensor05", "Sensor06", "Sensor07", "Sensor08", "Sensor09"}) {
    CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

// Local times in a fixed zone, so that dates read alike on every machine.
class ParisTime {
 public:
  ParisTime() {
    kelo::sys::ZoneRule rule;
    EXPECT_TRUE(kelo::sys::ZoneRule::Parse("CET-1CEST,M3.5.0,M10.5.0/3", &rule));
    previous_ = kelo::sys::SetTimeZone(kelo::sys::MakeRuleTimeZone(rule));
  }
  ~ParisTime() { kelo::sys::SetTimeZone(previous_); }

 private:
  std::shared_ptr<const kelo::sys::TimeZone> previous_;
};

std::string BytesOf(const VARIANT& value) {
  if (value.vt != (VT_ARRAY | VT_UI1) || value.parray == nullptr) return "?";
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(value.parray, &data))) return "?";
  std::string bytes(static_cast<const char*>(data), value.parray->rgsabound[0].cElements);
  SafeArrayUnaccessData(value.parray);
  return bytes;
}

// "send <bytes>" or "control <hint>", in the order the transport got them.
std::vector<std::string> Calls(const std::vector<SentItem>& sent) {
  std::vector<std::string> calls;
  for (const SentItem& item : sent) {
    if (item.kind == SentItem::kSend) {
      calls.push_back("send " + BytesOf(item.value));
    } else {
      calls.push_back(item.value.vt == VT_I4 ? "control " + std::to_string(item.value.lVal) : "control ?");
    }
  }
  return calls;
}

const std::string kAck = "send NE\x01";
const std::string kSignal = "control 1";

class Device : public CParserOnHost {
 public:
  Device() : CParserOnHost(Make(), AddNineSensors) {}
  std::vector<std::string> Calls() { return sterradnx::Calls(Host().Sent()); }
  bool HasSensor(const char* name) const { return Section(Section::Sensors).GetStorage(name).IsValid(); }
};

std::string CompleteCycle() {
  return Message(NumberRecord('D', 2, kStart) + Measurement(1, 7, kStart, kReadings) + NumberRecord('I', 3, 1));
}

TEST(SterradNxRecord, AWholeMessageIsOneCycleAcknowledgedThenSignalled) {
  Device device;
  const std::string message = Message(Measurement(1, 7, kStart, kReadings));
  ASSERT_EQ(message.size(), 70u);
  device.Feed(message.substr(0, 69));
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  EXPECT_TRUE(device.Calls().empty()) << "nothing before the trailer is whole";
  device.Feed(message.substr(69));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(device.Calls(), (std::vector<std::string>{kAck, kSignal}));
  EXPECT_EQ(device.Samples("Sensor01"), std::vector<LONG>{101});
  EXPECT_EQ(device.Samples("Sensor09"), std::vector<LONG>{109});
  EXPECT_EQ(device.Stage(), 2u) << "no result record: cancelled";
}

// A measurement clocked before the first or further from it than the time
// line holds (497 days) places no sample, where it would wrap to an early
// time; the others keep theirs.
TEST(SterradNxRecord, AMeasurementTheTimeLineCannotHoldPlacesNoSample) {
  Device device;
  device.Feed(Message(Measurement(1, 3, kStart, kReadings) + Measurement(1, 4, kStart + 5, kReadings) +
                      Measurement(1, 4, kStart - 5, kReadings) + Measurement(1, 4, kStart + 42949673, kReadings) +
                      Measurement(1, 4, kStart + 10, kReadings) + NumberRecord('I', 3, 1)));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.SampleSeconds(), (std::vector<ULONG>{0, 5, 10}));
  EXPECT_EQ(device.Samples("Sensor01").size(), 3u);
}

TEST(SterradNxRecord, PhasesGiveTheirStages) {
  const std::pair<std::uint32_t, ULONG> cases[] = {{0, 3}, {1, 4}, {7, 10}, {19, 22}, {20, 3}, {0xFFFFFFFF, 3}};
  for (const auto& [phase, stage] : cases) EXPECT_EQ(StageOfPhase(phase), stage) << phase;
}

ULONG StageOf(const CKeloStorage& record) {
  return format::Read(kelo::parsers::testing::SectionOf(record, Section::ProcessData), format::process_data::kStage);
}

// However a message is cut, its cycle ends cancelled though it said
// "complete", is not acknowledged, and the next whole message frames,
// records and is acknowledged as it should.
TEST(SterradNxRecord, ACutMessageEndsCancelledAndTheNextOneFramesAgain) {
  // The header, the start and a measurement, without the result and the
  // trailer.
  const std::string cut = CompleteCycle().substr(0, 10 + 16 + 56);
  const std::string past_end = MessageWithTotal(60, Measurement(1, 7, kStart, kReadings));
  struct Case {
    const char* name;
    std::function<void(Device&)> cut;
    std::vector<std::string> calls;
  } cases[] = {
      {"silence", [&](Device& d) { d.Feed(cut); d.Wait(kNxTimeoutMs + 1); }, {kSignal}},
      {"reset", [&](Device& d) { d.Feed(cut); d.Host().Parser()->Reset(); }, {}},
      {"the next header", [&](Device& d) { d.Feed(cut); }, {}},
      {"a record past the end", [&](Device& d) { d.Feed(past_end); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device;
    c.cut(device);
    device.Feed(CompleteCycle());
    ASSERT_EQ(device.Records(), 2u);
    EXPECT_EQ(StageOf(device.Host().Records()[0]), 2u);
    EXPECT_EQ(device.Stage(), 1u);
    EXPECT_EQ(device.Samples("Sensor01"), std::vector<LONG>{101});
    std::vector<std::string> calls = c.calls;
    calls.insert(calls.end(), {kAck, kSignal});
    EXPECT_EQ(device.Calls(), calls);
  }
}

TEST(SterradNxRecord, SilenceSignalsTheTransportInEveryState) {
  Device device;
  device.Wait(0);
  device.Wait(kNxTimeoutMs + 1);
  EXPECT_EQ(device.Calls(), std::vector<std::string>{kSignal}) << "disconnected stays and signals";
  device.Wait(kNxTimeoutMs + 1);
  EXPECT_EQ(device.Calls().size(), 2u) << "and again after its time-out restarted";
  device.Feed(CompleteCycle());
  ASSERT_EQ(device.LinkState(), kLinkConnected);
  device.Wait(kNxTimeoutMs + 1);
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
  EXPECT_EQ(device.Calls(), (std::vector<std::string>{kSignal, kSignal, kAck, kSignal, kSignal}));
}

TEST(SterradNxRecord, AFirstReducedMeasurementMarksTheRecordAndDropsSensor09) {
  Device device;
  device.Feed(Message(Measurement(2, 3, kStart, kReadings) + Measurement(2, 4, kStart + 5, kReadings) +
                      NumberRecord('I', 3, 1)));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::information::kCircuitId, Section::Information), "IMS");
  EXPECT_FALSE(device.HasSensor("Sensor09"));
  EXPECT_EQ(device.Samples("Sensor07"), (std::vector<LONG>{107, 107}));
  device.Host().ReleaseRecords();
  device.Feed(Message(Measurement(1, 3, kStart, kReadings) + Measurement(2, 4, kStart + 5, kReadings)));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::information::kCircuitId, Section::Information), "");
  EXPECT_TRUE(device.HasSensor("Sensor09")) << "only a first measurement of type 2 counts";
}

// Without the range flag the device measures Sensor05 to Sensor07 from 0
// in unit 4; reduced measurements then read them from an offset of -2000.
TEST(SterradNxRecord, TheRangeFlagAndReducedMeasurementsRangeTheSensors) {
  namespace sensor = format::sensor;
  struct Case {
    const char* name;
    std::string records;
    bool unit_4;
    double offset;  // 0: none written
    double from;    // the range's lower end; 1: no range
  } cases[] = {
      {"flag 0, full", NumberRecord('I', 9, 0) + Measurement(1, 3, kStart, kReadings), true, 0, 0},
      {"flag 0, reduced", NumberRecord('I', 9, 0) + Measurement(2, 3, kStart, kReadings), true, -2000, -2000},
      {"flag 1, reduced", NumberRecord('I', 9, 1) + Measurement(2, 3, kStart, kReadings), false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device;
    device.Feed(Message(c.records));
    ASSERT_EQ(device.Records(), 1u);
    for (const char* name : {"Sensor05", "Sensor06", "Sensor07"}) {
      const CKeloStorage definition = device.Section(Section::Sensors).GetStorage(name);
      const CKeloProperty unit = definition.GetProperty(sensor::kUnit.id, sofNoCreate);
      EXPECT_EQ(unit.IsValid() && unit.GetValueULong() == 4, c.unit_4) << name;
      const CKeloProperty offset = definition.GetProperty(sensor::kOffset.id, sofNoCreate);
      EXPECT_EQ(offset.IsValid() ? offset.GetValueDouble() : 0.0, c.offset) << name;
      double from = 1, to = 0;
      const CKeloProperty range = definition.GetProperty(sensor::kRange.id, sofNoCreate);
      if (range.IsValid()) EXPECT_TRUE(range.GetRangeDouble(from, to)) << name;
      EXPECT_EQ(from, c.from) << name;
      if (c.from != 1) EXPECT_EQ(to, 200000) << name;
    }
  }
}

TEST(SterradNxRecord, AnnotationLinesAreBounded) {
  Device device;
  std::string records;
  for (std::size_t i = 0; i <= kMaxAnnotationLines; ++i) records += NumberRecord('I', 2, static_cast<std::uint32_t>(i));
  device.Feed(Message(records));
  ASSERT_EQ(device.Records(), 1u);
  const std::string dump = device.Dump();
  using kelo::parsers::testing::DumpedText;
  EXPECT_NE(dump.find(DumpedText("Cycle journalier: 63\n")), std::string::npos);
  EXPECT_EQ(dump.find(DumpedText("Cycle journalier: 64\n")), std::string::npos);
}

// Two cycles composed by hand after a few bytes of noise: program
// "Standard" with its identity, annotations and two measurements of phases
// 1 and 7 a minute apart, complete; then program "Express" of reduced
// measurements without a result.
TEST(SterradNxRecord, TheComposedCyclesGiveTheGoldenRecordsHoweverTheStreamIsCut) {
  ParisTime paris;
  const std::string stream = kelo::parsers::testing::ReadFixture(kFolder + "fixtures/sterradnx_cycles.bin");
  ASSERT_EQ(stream.size(), 510u);
  // No clock time passes between pieces: the records take the message's
  // times, and every cut must give them alike.
  kelo::parsers::stream::testing::ExpectGoldenPrintout({.factory = Make,
                                                        .fixture = stream,
                                                        .golden_path = kFolder + "golden/sterradnx_cycles.dump",
                                                        .records = 2,
                                                        .tick_ms = 0,
                                                        .prepare = AddNineSensors});

  Device device;
  device.Feed(stream.substr(0, 358));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Standard");
  EXPECT_EQ(device.Text(format::information::kDeviceId, Section::Information), "NX-0042");
  EXPECT_EQ(format::Read(device.Section(Section::Information), format::information::kCycleCounter), 1234u);
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{2500, 4500}));
  EXPECT_EQ(device.Samples("Sensor08"), (std::vector<LONG>{300, 1500}));
  EXPECT_EQ(device.Samples("Sensor09"), (std::vector<LONG>{2400, 2600}));
  const std::string dump = device.Dump();
  using kelo::parsers::testing::DumpedText;
  EXPECT_NE(dump.find(DumpedText("Op\xE9rateur: J\xE9r\xF4me\nCode barre H2O2: AB12345678\n"
                                 "Ech\xE9" "ance H2O2: 31.12.2024\nAnnotations:\nCharge OK\n")),
            std::string::npos);
  device.Host().ReleaseRecords();
  device.Feed(stream.substr(358));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Express");
  EXPECT_EQ(device.Stage(), 2u) << "no result";
  EXPECT_EQ(device.Text(format::information::kCircuitId, Section::Information), "IMS");
  EXPECT_FALSE(device.HasSensor("Sensor09"));
  EXPECT_EQ(device.Samples("Sensor05"), (std::vector<LONG>{-1500, -1200}));
  EXPECT_EQ(device.Calls(), (std::vector<std::string>{kAck, kSignal, kAck, kSignal}));
}

}  // namespace
}  // namespace kelo::parsers::sterradnx
