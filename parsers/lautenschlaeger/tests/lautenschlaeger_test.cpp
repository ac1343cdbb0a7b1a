// The Lautenschlaeger printout through both deliverables: the golden record
// of the demonstration device's shipped printout however it is cut, the
// recognition of the lines, the stages and the end of a cycle, where the
// samples go, and the states' time-outs under a frozen clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/corelib/storage_client/kelo_property.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/lautenschlaeger/lautenschlaeger_family.h"
#include "parsers/lautenschlaeger/token_lautenschlaeger.h"
#include "parsers/shell/shell_parser_object.h"
#include "store/kelo_store_sensors.h"
#include "store/kelo_store_stages.h"

using kelo::store::kMissingSample;

using kelo::store::CKeloStoreSensor;
using kelo::store::CKeloStoreSensors;
using kelo::store::CKeloStoreStatistic;
using kelo::store::CKeloStoreStatistics;

namespace kelo::parsers::lautenschlaeger {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
using format::Section;
using format::SectionClass;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using CComParserLautenschlaegerGenericObject = shell::ParserObject<GenericFamily>;
using CComParserQuorvaneDemoObject = shell::ParserObject<DemoFamily>;

const std::string kShipped = KELO_SOURCE_DIR "/devices/quorvane_demo/demo/";
const std::string kGolden = KELO_SOURCE_DIR "/parsers/lautenschlaeger/tests/golden/";

template <class TObject>
CComPtr<IParser> Make() {
  CComPtr<TObject> object = MakeComObject<TObject>();
  CComPtr<IParser> parser;
  if (object) object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  return parser;
}

// The sensors the device module writes into the device copy of a record.
void AddSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(Section::Sensors));
  sensors.SetClass(SectionClass(Section::Sensors));
  for (const char* name : {"Sensor01", "Sensor02"}) {
    CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(SectionClass(Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

CKeloStorage DeviceOf(const CKeloStorage& record) { return record.GetStorage(SectionClass(Section::Device)); }
CKeloStorage ProcessDataOf(const CKeloStorage& record) {
  return DeviceOf(record).GetStorage(SectionClass(Section::ProcessData));
}

// A parser on the test host, fed line by line.
class Printout {
 public:
  explicit Printout(CComPtr<IParser> parser = Make<CComParserQuorvaneDemoObject>()) : parser_(parser) {
    host_.SetRecordPreparer(AddSensors);
    EXPECT_EQ(host_.Attach(parser_.Get()), S_OK);
  }
  ~Printout() { host_.Detach(); }
  void Feed(const std::string& text) { host_.Feed(text); }
  CTestHost& Host() { return host_; }
  CKeloStorage Record(std::size_t i = 0) const {
    return i < host_.Records().size() ? host_.Records()[i] : CKeloStorage();
  }
  std::string Dump(std::size_t i = 0) const { return kelo::parsers::testing::DumpStorage(Record(i)); }

 private:
  CTestHost host_;
  CComPtr<IParser> parser_;
};

constexpr const char* kSummary = "12.03.2026;08:15:00;00:10:00;1;LS-4711;1021;0;0;0;0;0;0;134 C Universal\n";

// No time passes between the pieces of a replay: the sensors' current
// values follow the clock.
kelo::parsers::testing::ReplayResult Replay(const std::string& printout, kelo::parsers::testing::ReplayMode mode,
                                            std::size_t split = 0) {
  return kelo::parsers::testing::Replay(Make<CComParserQuorvaneDemoObject>, printout, mode, split, 0, 0, AddSensors);
}

TEST(Lautenschlaeger, TheShippedPrintoutGivesTheGoldenRecordWholeAndByteByByte) {
  using kelo::parsers::testing::ReplayMode;
  const std::string printout = ReadFixture(kShipped + "demo_cycle_2.txt");
  ASSERT_FALSE(printout.empty());
  const auto whole = Replay(printout, ReplayMode::kWhole);
  ASSERT_EQ(whole.records.size(), 1u);
  const std::string path = kGolden + "demo_cycle_2.dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << whole.records[0];
  EXPECT_EQ(whole.records[0], ReadFixture(path));
  EXPECT_EQ(whole.linkState, kelo::parsers::kLinkConnected);
  EXPECT_EQ(Replay(printout, ReplayMode::kByteByByte).records, whole.records);
}

TEST(Lautenschlaeger, APrintoutSplitAtAnyByteGivesTheSameRecord) {
  using kelo::parsers::testing::ReplayMode;
  const std::string printout = ReadFixture(KELO_SOURCE_DIR "/parsers/lautenschlaeger/tests/fixtures/short_cycle.txt");
  const auto whole = Replay(printout, ReplayMode::kWhole);
  ASSERT_EQ(whole.records.size(), 1u);
  for (std::size_t split : kelo::parsers::testing::CutPositions(printout)) {
    ASSERT_EQ(Replay(printout, ReplayMode::kSplitAt, split).records, whole.records) << "split at " << split;
  }
}

// The completed cycle: identity and times from the summary line, the last
// stage "completed", a text line per measurement with a status word.
TEST(Lautenschlaeger, ACompletedCycleIsWrittenFromItsSummaryAndMeasurementLines) {
  Printout printout;
  printout.Feed(ReadFixture(kShipped + "demo_cycle_1.txt"));
  ASSERT_EQ(printout.Host().Records().size(), 1u);
  const CKeloStorage data = ProcessDataOf(printout.Record());
  EXPECT_EQ(format::Read(data, format::process_data::kStage), 1u);
  EXPECT_EQ(std::string(format::Read(data, format::process_data::kProgramName).GetString()), "134 C Universal");
  const CKeloStorage information = DeviceOf(printout.Record()).GetStorage(SectionClass(Section::Information));
  EXPECT_EQ(std::string(format::Read(information, format::information::kDeviceId).GetString()), "LS-4711");
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 1021u);
  const std::string dump = printout.Dump();
  EXPECT_NE(dump.find(DumpedText("12.03.2026 08:31:00 - 1013 mbar[abs]  83.0 \xB0" "C - ENDE")), std::string::npos);
}

// The shipped rows come every 10 s: the samples' times and the stages'
// durations follow the rows' elapsed seconds, so that the chart of the
// cycle from 08:15 ends at 08:31 with its summary line, and sterilisation
// (420 s to 660 s) lasts 4 minutes, through both deliverables.
TEST(Lautenschlaeger, TheRowsElapsedSecondsTimeTheSamplesAndTheStages) {
  for (CComPtr<IParser> parser : {Make<CComParserLautenschlaegerGenericObject>(), Make<CComParserQuorvaneDemoObject>()}) {
    Printout printout(parser);
    printout.Feed(ReadFixture(kShipped + "demo_cycle_1.txt"));
    ASSERT_EQ(printout.Host().Records().size(), 1u);
    const CKeloStorage device = DeviceOf(printout.Record());
    CKeloStoreSensors sensors(device.GetStorage(SectionClass(Section::Sensors)));
    EXPECT_DOUBLE_EQ(sensors.GetSampleInterval(true).GetTotalSeconds(), 10.0);
    constexpr ULONG kLastRow = 96;  // 0 s to 960 s
    CManagedObjectPtr<CKeloStoreSensor> sensor = sensors.GetSensor(0);
    ASSERT_TRUE(sensor);
    EXPECT_NE(sensor->GetSample(kLastRow, true), kMissingSample);
    EXPECT_EQ(sensor->GetSample(kLastRow + 1, false), kMissingSample);
    const COleDateTime start = format::Read(ProcessDataOf(printout.Record()), format::process_data::kStart);
    const COleDateTime end = format::Read(ProcessDataOf(printout.Record()), format::process_data::kEnd);
    const COleDateTime last_sample = start + COleDateTimeSpan(0, 0, 0, sensors.GetElapsed(kLastRow, false));
    EXPECT_EQ(last_sample.Format("%H:%M:%S"), "08:31:00");
    EXPECT_EQ(end.Format("%H:%M:%S"), "08:31:00");

    CKeloStoreStatistics statistics(device.GetStorage(SectionClass(Section::Statistics)));
    int sterilisation_rows = 0;
    for (ULONG i = 0; i < statistics.GetCount(true); ++i) {
      CManagedObjectPtr<CKeloStoreStatistic> statistic = statistics.GetStatistic(i);
      if (!statistic || statistic->GetStageCode() != kStageSterilisation) continue;
      ++sterilisation_rows;
      EXPECT_DOUBLE_EQ(statistic->GetDuration().GetTotalSeconds(), 240.0) << statistic->GetSensorName().GetString();
    }
    EXPECT_EQ(sterilisation_rows, 2) << "one per sensor";
  }
}

TEST(Lautenschlaeger, StatusWordsAndPhaseWordsSetTheStages) {
  struct Case {
    const char* lines;
    ULONG final_stage;
    bool ended;
  } cases[] = {
      {"0;0;80.0;1000;0;0A000000;ENDE\n", 1, true},
      {"0;0;80.0;1000;0;0B000000;ENDE\n", 2, true},
      {"0;0;80.0;1000;0;1E000000;ENDE\n", 2, true},
      {"0;0;80;1000;0;0;VAKUUM\n10;0;80;1000;0;0;STERILISIEREN\n20;0;80;1000;0;0;VAKUUM\n", 5, false},
      {"0;0;80;1000;0;0;vakuum\n", 4, false},
      {"0;0;80;1000;0;0;ABSAUGEN\n", 6, false},
      {"0;0;80;1000;0;0;PAUSE\n", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Printout printout;
    printout.Feed(std::string(kSummary) + c.lines);
    ASSERT_EQ(printout.Host().Records().size(), 1u);
    EXPECT_EQ(format::Read(ProcessDataOf(printout.Record()), format::process_data::kStage), c.final_stage);
    EXPECT_EQ(printout.Host().GetLinkState(), c.ended ? kLinkConnected : kLinkRecording);
  }
}

// A field's number is read whole or not at all: one beyond 32 bits is as
// unreadable as no number (elapsed 0), not cut to its low bits, which would
// time a row at 10 s for 4294967306; below zero and the status word's full
// 32 bits stay readable.
TEST(Lautenschlaeger, AFieldNumberBeyondThirtyTwoBitsIsUnreadable) {
  struct Case {
    const char* line;
    LONG elapsed;
    LONG status;
  };
  const Case cases[] = {
      {"10;0;80.0;1000;0;01000000;VAKUUM\n", 10, 0x01000000},
      {"4294967306;0;80.0;1000;0;1FFFFFFFF;VAKUUM\n", 0, 0},
      {"-10;0;80.0;1000;0;FFFFFFFF;VAKUUM\n", -10, -1},
      {"99999999999999999999999;0;80.0;1000;0;0;VAKUUM\n", 0, 0},
  };
  for (const Case& c : cases) {
    const std::string line = c.line;
    CTokenLautenschlaegerMeasurement token(line.data(), static_cast<unsigned>(line.size()), kGeneric);
    EXPECT_EQ(token.GetInteger(kElapsedSeconds), c.elapsed) << c.line;
    EXPECT_EQ(token.GetInteger(kStatusWord), c.status) << c.line;
  }
}

// A unit of ten characters that begins with a date is a summary line, one
// of nine is nothing, and any other a measurement; measurement lines before
// the first summary line are dropped.
TEST(Lautenschlaeger, LinesAreRecognisedByTheirLengthAndTheirDate) {
  Printout printout;
  printout.Feed("0;0;80.0;1000;0;01000000;VAKUUM\n12345678\n");
  EXPECT_EQ(printout.Host().RecordRequests(), 0);
  printout.Feed("12.03.2009\n");
  EXPECT_EQ(printout.Host().RecordRequests(), 1);
  printout.Feed("12.03.200\n");
  EXPECT_EQ(format::Read(ProcessDataOf(printout.Record()), format::process_data::kStage), 3u);
}

// The field before the line feed keeps its last character: a status word
// of "0A" is the end code, not "0".
TEST(Lautenschlaeger, TheLastFieldOfALineKeepsItsLastCharacter) {
  Printout printout;
  printout.Feed(std::string(kSummary) + "5;0;80.0;1045;0;0A000000\n");
  ASSERT_EQ(printout.Host().Records().size(), 1u);
  EXPECT_EQ(printout.Host().GetLinkState(), kLinkConnected);
  EXPECT_NE(printout.Dump().find(DumpedText("1045 mbar[abs]")), std::string::npos);
}

// Each deliverable matches the samples of a line to its own sensor
// identifiers: a wrong one would write 0 in place of the reading.
TEST(Lautenschlaeger, EachDeliverableWritesItsSamplesUnderItsOwnSensors) {
  const std::string lines = std::string(kSummary) + "90;0;100.0;2000;0;0;VAKUUM\n";
  for (CComPtr<IParser> parser : {Make<CComParserLautenschlaegerGenericObject>(), Make<CComParserQuorvaneDemoObject>()}) {
    Printout printout(parser);
    printout.Feed(lines);
    ASSERT_EQ(printout.Host().Records().size(), 1u);
    CKeloStorage sensors = DeviceOf(printout.Record()).GetStorage(SectionClass(Section::Sensors));
    const std::string samples[] = {"\\xE8\\x03\\x00\\x00", "\\xD0\\x07\\x00\\x00"};  // 1000 and 2000
    const std::string dump = printout.Dump();
    for (const std::string& sample : samples) EXPECT_NE(dump.find(sample), std::string::npos) << dump;
  }
}

TEST(Lautenschlaeger, ASecondSummaryLineOverwritesTheRunningRecord) {
  Printout printout;
  printout.Feed(std::string(kSummary) + "0;0;80;1000;0;0;VAKUUM\n" +
                "13.03.2026;09:00:00;00:05:00;1;LS-9;77;0;0;0;0;0;0;Kurz\n");
  ASSERT_EQ(printout.Host().Records().size(), 1u);
  const CKeloStorage data = ProcessDataOf(printout.Record());
  EXPECT_EQ(std::string(format::Read(data, format::process_data::kProgramName).GetString()), "Kurz");
  EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kStart)).Format("%Y-%m-%d %H:%M"),
            "2026-03-13 09:00");
}

// Time-outs count on the 64-bit tick from the last token and are looked at
// on ticks only; the test clock starts just below the 32-bit wrap.
TEST(Lautenschlaeger, StatesTimeOutFromTheLastTokenOnTicksOnly) {
  Printout printout;
  printout.Feed(std::string(kSummary) + "0;0;80;1000;0;0;VAKUUM\n");
  ASSERT_EQ(printout.Host().GetLinkState(), kLinkRecording);
  printout.Host().Clock().Advance(60001);
  EXPECT_EQ(printout.Host().GetLinkState(), kLinkRecording) << "no tick, no time-out";
  printout.Host().Tick();
  EXPECT_EQ(printout.Host().GetLinkState(), kLinkConnected);
  EXPECT_EQ(format::Read(ProcessDataOf(printout.Record()), format::process_data::kStage), 2u) << "cancelled";

  printout.Host().Clock().Advance(9000);
  printout.Host().Tick();
  EXPECT_EQ(printout.Host().GetLinkState(), kLinkConnected);
  printout.Feed("12345678\n12345678901\n");  // a token keeps it connected
  printout.Host().Clock().Advance(9000);
  printout.Host().Tick();
  EXPECT_EQ(printout.Host().GetLinkState(), kLinkConnected);
  printout.Host().Clock().Advance(1001);
  printout.Host().Tick();
  EXPECT_EQ(printout.Host().GetLinkState(), kLinkDisconnected);
}

TEST(Lautenschlaeger, WithoutARecordStorageNoCycleStartsAndTheParserStaysConnected) {
  Printout printout;
  printout.Host().SetRefuseRecords(true);
  printout.Feed(std::string(kSummary) + "0;0;80;1000;0;0;VAKUUM\n");
  EXPECT_EQ(printout.Host().RecordRequests(), 1);
  EXPECT_EQ(printout.Host().GetLinkState(), kLinkConnected);
  printout.Host().SetRefuseRecords(false);
  printout.Feed(kSummary);
  EXPECT_EQ(printout.Host().Records().size(), 1u);
  EXPECT_EQ(printout.Host().GetLinkState(), kLinkRecording);
}

}  // namespace
}  // namespace kelo::parsers::lautenschlaeger
