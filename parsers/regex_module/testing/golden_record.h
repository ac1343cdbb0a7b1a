// For every regex parser's record tests: a printout fed whole, byte by byte
// and split at each cut position must give one record each way, and the whole
// run's record must equal the golden dump kept beside the test
// (KELO_UPDATE_GOLDEN rewrites it).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/com/com_object.h"
#include "record_format/device_information.h"
#include "record_format/field.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::regex::testing {

// A new parser object of the COM class, as its IParser.
template <class TObject>
CComPtr<IParser> MakeParser() {
  CComPtr<TObject> object = MakeComObject<TObject>();
  CComPtr<IParser> parser;
  if (object) object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  return parser;
}

// What the device module copies into every record: the parser's sensors,
// 4 bytes a sample.
inline kelo::parsers::testing::RecordPreparer SensorsPreparer(std::span<const RegexSensor> list) {
  return [list](const kelo::corelib::CKeloStorage& device) {
    namespace format = kelo::record_format;
    kelo::corelib::CKeloStorage sensors = device.CreateStorage("0200.Sensors");
    sensors.SetClass(format::SectionClass(format::sensors::kSection));
    for (const RegexSensor& entry : list) {
      kelo::corelib::CKeloStorage sensor = sensors.CreateStorage(entry.name);
      sensor.SetClass(format::SectionClass(format::sensor::kSection));
      format::Store(sensor.GetProperty(format::sensor::kChannelClass.id), format::sensor::kChannelClass,
                    "{7B7A5953-53FF-4547-AFE9-8E799370AC24}", false, true);
      format::Store(sensor.GetProperty(format::sensor::kSampleSize.id), format::sensor::kSampleSize, 4, false, true);
    }
  };
}

// The device subtype (information property 15) the device module chose.
inline kelo::parsers::testing::DevicePreparer WithSubtype(LONG subtype) {
  return [subtype](kelo::parsers::testing::CTestHost& host) {
    namespace format = kelo::record_format;
    kelo::corelib::CKeloStorage information = host.Device().GetStorage(format::SectionClass(format::information::kSection));
    ASSERT_TRUE(information.IsValid());
    information.CreateProperty(format::information::kModelVariant.id).SetValueLong(subtype, false, true);
  };
}

struct GoldenCase {
  kelo::parsers::testing::ParserFactory factory;
  std::string fixture;      // the printout's bytes
  std::string golden_path;  // the dump of its record
  // Ticks of this many ms end a cycle that only its time-out ends; 0: none.
  ULONGLONG finish_ms = 0;
  kelo::parsers::testing::RecordPreparer prepare = {};
  std::size_t records = 1;
  // Split at each of the cut positions as well (whole and byte by byte
  // always).
  bool every_split = true;
  // Writes into the device storage before the parser is attached.
  kelo::parsers::testing::DevicePreparer device = {};
  // Clock time between the pieces of a replay; 0 for parsers that stamp a
  // record with the clock (start, lines), so that every cut stamps alike.
  ULONGLONG tick_ms = 10;
  // The bytes a binary printout's frames begin and end with, where it is
  // cut; empty for a text printout.
  std::string frame_bytes = {};
};

// The records of one way of feeding, joined; their count is checked.
inline std::string RecordsOf(const GoldenCase& c, kelo::parsers::testing::ReplayMode mode, std::size_t split = 0) {
  kelo::parsers::testing::ReplayResult result =
      kelo::parsers::testing::Replay(c.factory, c.fixture, mode, split, c.tick_ms, c.finish_ms, c.prepare, c.device);
  if (result.records.size() != c.records) return "records: " + std::to_string(result.records.size());
  std::string out;
  for (const std::string& record : result.records) out += record + "----\n";
  return out;
}

// The whole run's records (for further checks), after comparing them with
// the golden dump and with every other way of cutting the printout.
inline std::string ExpectGoldenHoweverCut(const GoldenCase& c) {
  using kelo::parsers::testing::ReplayMode;
  EXPECT_FALSE(c.fixture.empty());
  std::string whole = RecordsOf(c, ReplayMode::kWhole);
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(c.golden_path, std::ios::binary) << whole;
  EXPECT_EQ(whole, kelo::parsers::testing::ReadFixture(c.golden_path));
  EXPECT_EQ(RecordsOf(c, ReplayMode::kByteByByte), whole) << "byte by byte";
  const std::vector<std::size_t> cuts =
      c.every_split ? kelo::parsers::testing::CutPositionsOf(c.fixture, c.frame_bytes) : std::vector<std::size_t>{};
  for (std::size_t split : cuts) {
    std::string cut = RecordsOf(c, ReplayMode::kSplitAt, split);
    if (cut != whole) {
      ADD_FAILURE() << "split at " << split << " gives:\n" << cut;
      break;
    }
  }
  return whole;
}

// What a line carries besides the printout: a NUL byte after every byte,
// or a line longer than the buffer holds ahead of it, must leave the
// records as the printout alone gives them (the buffer stays bounded).
inline void ExpectNoiseLeavesTheRecords(const GoldenCase& c) {
  using kelo::parsers::testing::ReplayMode;
  const std::string expected = RecordsOf(c, ReplayMode::kWhole);
  GoldenCase with_nul = c;
  with_nul.fixture.clear();
  for (char byte : c.fixture) with_nul.fixture.append({byte, '\0'});
  EXPECT_EQ(RecordsOf(with_nul, ReplayMode::kWhole), expected) << "NUL bytes";
  GoldenCase behind_endless = c;
  behind_endless.fixture = std::string(kelo::parsers::kMaxBufferedBytes + 4096, 'x') + "\n" + c.fixture;
  EXPECT_EQ(RecordsOf(behind_endless, ReplayMode::kWhole), expected) << "an endless line";
}

// A printout whose header line comes twice (a device that repeats it) must
// give the records of the printout as it is.
inline void ExpectRepeatedHeaderLeavesTheRecords(const GoldenCase& c) {
  using kelo::parsers::testing::ReplayMode;
  GoldenCase repeated = c;
  const std::size_t first_line = c.fixture.find('\n');
  ASSERT_NE(first_line, std::string::npos);
  repeated.fixture.insert(0, c.fixture.substr(0, first_line + 1));
  EXPECT_EQ(RecordsOf(repeated, ReplayMode::kWhole), RecordsOf(c, ReplayMode::kWhole));
}

// A printout cut off half-way, then `silence_ms` without input: one record
// of what came, ended by the time-out as a cancelled cycle (stage 2).
inline void ExpectCutOffEndsCancelled(const GoldenCase& c, ULONGLONG silence_ms) {
  using kelo::parsers::testing::ReplayMode;
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      c.factory, c.fixture.substr(0, c.fixture.size() / 2), ReplayMode::kWhole, 0, c.tick_ms, silence_ms, c.prepare,
      c.device);
  ASSERT_EQ(result.records.size(), 1u);
  const std::string& record = result.records[0];
  const std::size_t data = record.find("storage \"0020.ProcessData\"");
  ASSERT_NE(data, std::string::npos);
  const std::size_t next = record.find("    storage ", data + 1);
  const std::string process_data = record.substr(data, next == std::string::npos ? std::string::npos : next - data);
  EXPECT_NE(process_data.find("property 7 vt 19 = 2\n"), std::string::npos) << record;
}

// The printout's first `head` bytes (its opening lines) once more ahead of
// it, as when a device repeats a header: the repeat closes the cycle the
// first one opened, and the printout's own record is its golden one, nothing
// of the first cycle in it. Answers the first cycle's record.
inline std::string ExpectRepeatedOpeningStartsAfresh(const GoldenCase& c, std::size_t head) {
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      c.factory, c.fixture.substr(0, head) + c.fixture, kelo::parsers::testing::ReplayMode::kWhole, 0, c.tick_ms,
      c.finish_ms, c.prepare, c.device);
  EXPECT_EQ(result.records.size(), c.records + 1);
  if (result.records.size() != c.records + 1) return {};
  std::string rest;
  for (std::size_t i = 1; i < result.records.size(); ++i) rest += result.records[i] + "----\n";
  EXPECT_EQ(rest, kelo::parsers::testing::ReadFixture(c.golden_path));
  return result.records[0];
}

// A printout cut off or garbled and what its one record must hold.
struct BadInputCase {
  const char* name;
  std::string printout;
  const char* expected;  // a line of the record's dump
};

// Each printout, fed whole and followed by ticks of finish_ms, gives one
// record that holds its expected line.
inline void ExpectOneRecordEach(const kelo::parsers::testing::ParserFactory& factory,
                                std::span<const BadInputCase> cases, ULONGLONG finish_ms,
                                const kelo::parsers::testing::RecordPreparer& prepare = {}) {
  for (const BadInputCase& c : cases) {
    kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
        factory, c.printout, kelo::parsers::testing::ReplayMode::kWhole, 0, 10, finish_ms, prepare);
    ASSERT_EQ(result.records.size(), 1u) << c.name;
    EXPECT_NE(result.records[0].find(c.expected), std::string::npos) << c.name << "\n" << result.records[0];
  }
}

}  // namespace kelo::parsers::regex::testing
