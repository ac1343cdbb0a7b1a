// A whole cycle log through the parser: the record against its golden dump,
// the same record however the log is cut into receptions, and the cycle
// that never sees its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/com/com_object.h"
#include "record_format/field.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/quorvane_regex/quorvane_regex_family.h"
#include "parsers/shell/shell_parser_object.h"

namespace kelo::parsers::quorvane {

using kelo::corelib::CKeloStorage;

namespace {

using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;
using kelo::parsers::testing::ReplayResult;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/quorvane_regex/tests/";

// What the device module copies into every record: the sensors it shows
// (here the first two and the last of each group), 4 bytes a sample.
void DescribeSensors(const CKeloStorage& device) {
  namespace format = kelo::record_format;
  CKeloStorage sensors = device.CreateStorage("0200.Sensors");
  sensors.SetClass(format::SectionClass(format::sensors::kSection));
  for (std::size_t index : {0, 1, 13, 14, 15, 27}) {
    const auto& entry = kSensors[index];
    CKeloStorage sensor = sensors.CreateStorage(entry.name);
    sensor.SetClass(format::SectionClass(format::sensor::kSection));
    format::Store(sensor.GetProperty(format::sensor::kChannelClass.id), format::sensor::kChannelClass,
                  "{7B7A5953-53FF-4547-AFE9-8E799370AC24}", false, true);
    format::Store(sensor.GetProperty(format::sensor::kSampleSize.id), format::sensor::kSampleSize, 4, false, true);
  }
}

CComPtr<IParser> MakeParser() {
  CComPtr<shell::ParserObject<QuorvaneFamily>> object = MakeComObject<shell::ParserObject<QuorvaneFamily>>();
  CComPtr<IParser> parser;
  if (object) object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  return parser;
}

std::string RecordOf(const std::string& log, ReplayMode mode, std::size_t split = 0) {
  ReplayResult result = Replay(MakeParser, log, mode, split, 10, 0, DescribeSensors);
  EXPECT_EQ(result.linkState, kLinkConnected);
  return result.records.size() == 1 ? result.records[0] : "records: " + std::to_string(result.records.size());
}

TEST(QuorvaneRecordTest, ALogGivesTheGoldenRecordHoweverItIsCut) {
  std::string log = ReadFixture(kFolder + "fixtures/quorvane_cycle.txt");
  ASSERT_FALSE(log.empty());
  std::string whole = RecordOf(log, ReplayMode::kWhole);
  std::string golden_path = kFolder + "golden/quorvane_cycle.dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden_path, std::ios::binary) << whole;
  EXPECT_EQ(whole, ReadFixture(golden_path));
  // The raw text holds the S, E and T lines; the umlaut is one character.
  for (const char* line : {"10:00:00 Aufheizen", "10:01:00 Warnung", "Notiz ohne Zeit", "10:03:00 Zyklus OK"}) {
    EXPECT_NE(whole.find(DumpedText(line)), std::string::npos) << line;
  }
  EXPECT_NE(whole.find("Universal 134 Gr\\xFCn"), std::string::npos);
  for (const char* sensor : {"Sensor01", "Sensor14", "Sensor21", "Sensor34"}) {
    EXPECT_NE(whole.find(std::string("stream \"") + sensor + "\""), std::string::npos) << sensor;
  }

  EXPECT_EQ(RecordOf(log, ReplayMode::kByteByByte), whole) << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositions(log)) {
    ASSERT_EQ(RecordOf(log, ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
}

TEST(QuorvaneRecordTest, ACycleWithoutItsEndEndsAfterTheDeviceWaitTimeOrTwoMinutes) {
  struct Case {
    LONG wait_seconds;
    ULONGLONG timeout_ms;
  } cases[] = {{0, 120000}, {30, 30000}};
  for (const Case& c : cases) {
    CTestHost host;
    host.SetWaitTime(c.wait_seconds);
    CComPtr<IParser> parser = MakeParser();
    ASSERT_EQ(host.Attach(parser.Get()), S_OK);
    host.Feed("M01 Nr: 1\r\nD01 10:00:00 1\r\n");
    EXPECT_EQ(host.GetLinkState(), kLinkRecording);
    host.Clock().Advance(c.timeout_ms);
    host.Tick();
    EXPECT_EQ(host.GetLinkState(), kLinkRecording) << c.wait_seconds;
    host.Clock().Advance(1);
    host.Tick();
    EXPECT_EQ(host.GetLinkState(), kLinkConnected) << c.wait_seconds;
    // The next M01 line starts a new record.
    host.Feed("M01 Nr: 2\r\n");
    EXPECT_EQ(host.Records().size(), 2u);
    host.Detach();
  }
}

}  // namespace
}  // namespace kelo::parsers::quorvane
