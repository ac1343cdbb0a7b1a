// The DAC Mk4 parser on the test host: the golden cycle of composed
// reports however they are cut, with its key values; results, counters,
// lids, the aligned lines, short records and impossible dates.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/sirona_dac_mk4/sirona_dac_mk4_family.h"
#include "parsers/stream/testing/golden_stream.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "platform/atl/coledatetime.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"

namespace kelo::parsers::dac_mk4 {
namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::DumpedText;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/sirona_dac_mk4/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<SironaDacMk4Family>>(); }
const kelo::parsers::testing::RecordPreparer kPrepare = kelo::parsers::regex::testing::SensorsPreparer(kSensors);

// A 64-byte report: class, type, then the data d from d[2] on (d[0] and
// d[1] are the class and type), wrapped as the protocol hands it on.
using Data = std::vector<std::pair<unsigned, std::string>>;  // (d offset, bytes)
std::string Report(BYTE report_class, BYTE type, const Data& fields) {
  std::string report(64, '\0');
  report[0] = static_cast<char>(report_class);
  report[1] = static_cast<char>(type);
  for (const auto& field : fields) report.replace(2 + field.first, field.second.size(), field.second);
  return std::string("\xED\xFE\x46\x00\x01\x00", 6) + report;
}

std::string Le16(unsigned value) { return {static_cast<char>(value), static_cast<char>(value >> 8)}; }
std::string Le32(std::uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

std::string Version(std::uint32_t version) { return Report(255, 1, {{2, Le32(version)}}); }

// Serial 4711; IU software 1.2.3.100.4, PU software 5.6.7.200.8; heater
// calibration -12.
std::string Information() {
  return Report(1, 0, {{2, Le32(4711)}, {6, Bytes({1, 2, 3, 4})}, {10, Le32(100)}, {14, Bytes({5, 6, 7, 8})},
                       {18, Le32(200)}, {22, Le16(0xFFF4)}});
}

// Program counters 1 to 5 (and 6 to 9 after them); service 12, OK, 3 May
// 2023; maintenance 7, due, no date; C&C 2, OK, 30 February (impossible);
// the last cycle's end 4 March 2024 08:09:10.
std::string History01() {
  std::string counters;
  for (std::uint32_t i = 1; i <= 5; ++i) counters += Le32(i);
  std::string more;
  for (std::uint32_t i = 6; i <= 9; ++i) more += Le32(i);
  return Report(1, 1, {{2, counters}, {22, Le16(12) + Bytes({0, 23, 5, 3})}, {28, Le16(7) + Bytes({1, 0, 0, 0})},
                       {34, Le16(2) + Bytes({0, 24, 2, 30})}, {40, Bytes({24, 3, 4, 8, 9, 10})}, {46, more}});
}
std::string History02(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  return Report(1, 3, {{2, Le32(a) + Le32(b) + Le32(c)}});
}

struct Status {
  int status = 0, stage = 0;
  unsigned error = 0;
  int lid = 0;
  std::uint32_t lid_serial = 0xFFFFFFFF;
  int program = 1;
  unsigned sensor1 = 0, sensor2 = 0;
  int sensor3 = 0;
  int second = 0;
  int day = 5;
};
std::string StatusReport(const Status& s) {
  return Report(1, 2, {{2, Bytes({s.status, s.stage})}, {6, Le16(s.error)}, {8, Bytes({s.lid})}, {9, Le32(s.lid_serial)},
                       {13, Bytes({s.program})}, {15, Le16(s.sensor2)}, {17, Le16(s.sensor1)}, {19, Bytes({s.sensor3})},
                       {20, Bytes({24, 3, s.day, 10, 0, s.second})}});
}

std::string Concat(std::initializer_list<std::string> parts) {
  std::string joined;
  for (const std::string& part : parts) joined += part;
  return joined;
}

// The first history (counters, service records, the last cycle's end),
// then stage 2 starts a cycle and stage 23 ends it.
std::string ComposedHistory() {
  return Concat({History01(), StatusReport({.stage = 2, .sensor1 = 1, .second = 1}),
                 StatusReport({.stage = 23, .second = 2})});
}
// Stage 2 starts the cycle (C&C lid 5, serial 1234), an error 0x0102 in
// stage 12, and stage 23 with status 4 ends it.
std::string ComposedCycle() {
  return Concat({StatusReport({.stage = 2, .lid = 5, .lid_serial = 1234, .sensor1 = 200, .sensor2 = 300,
                               .sensor3 = 40, .second = 1}),
                 StatusReport({.stage = 12, .error = 0x0102, .lid = 5, .lid_serial = 1234, .sensor1 = 1340,
                               .sensor2 = 2100, .sensor3 = 41, .second = 2}),
                 StatusReport({.status = 4, .stage = 23, .lid = 5, .lid_serial = 1234, .second = 3})});
}

bool Holds(const std::string& dump, const std::string& line) { return dump.find(DumpedText(line)) != std::string::npos; }

// Each composition a test of its own, to keep the replays of every cut
// short.
void ExpectGolden(const std::string& name, const std::string& reports) {
  const std::string stream = kelo::parsers::stream::testing::ComposedFixture(kFolder + "fixtures/" + name + ".bin", reports);
  EXPECT_EQ(kelo::parsers::stream::testing::ExpectGoldenHoweverCut(Make, stream, kFolder + "golden/" + name + ".dump",
                                                                   kPrepare)
                .size(),
            1u);
}

TEST(DacMk4, TheHistoryGivesItsGoldenRecordHoweverItIsCut) { ExpectGolden("dac_mk4_history", ComposedHistory()); }

TEST(DacMk4, TheCycleGivesItsGoldenRecordHoweverItIsCut) { ExpectGolden("dac_mk4_cycle", ComposedCycle()); }

TEST(DacMk4, TheCycleCarriesItsLinesSamplesAndResult) {
  CParserOnHost device(Make(), kPrepare);
  device.Feed(Information() + ComposedHistory());
  ASSERT_EQ(device.Records(), 1u);
  device.Feed(StatusReport({.stage = 1, .second = 0}) + ComposedCycle().substr(0, 70) +
              StatusReport({.stage = 2, .lid = 5, .lid_serial = 1234, .sensor1 = 999, .second = 1}) +
              ComposedCycle().substr(70));
  ASSERT_EQ(device.Records(), 2u);
  const std::string dump = device.Dump();
  // Every value starts one blank after the longest label.
  const std::string pad(std::string("Num\xE9ro de s\xE9rie du couvercle actuel").size(), ' ');
  auto line = [&](const std::string& label, const std::string& value) {
    return label + pad.substr(label.size()) + " " + value;
  };
  for (const std::string& text :
       {line("PU SW", "5.6.7.200.8"), line("IU SW", "1.2.3.100.4"), line("Heater calibration value", "-12"),
        line("Last cycle end", "04.03.2024 08:09:10"), line("C&C - counter", "2"), line("C&C - status", "OK"),
        line("Maintenance - status", "Due"), line("Service - last performance", "03.05.2023"),
        line("Couvercle", "C&C"), line("Num\xE9ro de s\xE9rie du couvercle actuel", "1234"), line("Erreur", "258")}) {
    EXPECT_TRUE(Holds(dump, text)) << text;
  }
  EXPECT_FALSE(Holds(dump, "C&C - last performance")) << "30 February is no date";
  EXPECT_FALSE(Holds(dump, "Maintenance - last performance")) << "no date";
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Sterilization 5 min");
  EXPECT_EQ(device.Text(format::process_data::kResult), "Annuler");
  EXPECT_EQ(device.Stage(), format::process_data::kStageCancelled);
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "4711");
  // The final report's second is a set of its own.
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{200, 1340, 0})) << "one sample set per device second";
  EXPECT_EQ(device.Samples("Sensor03"), (std::vector<LONG>{40, 41, 0}));
  EXPECT_EQ(format::Read(device.Section(format::Section::ProcessData), format::process_data::kStart).m_dt,
            COleDateTime(2024, 3, 5, 10, 0, 1).m_dt);
}

TEST(DacMk4, TheResultFollowsTheFinalStatusAndTheErrors) {
  struct Case {
    const char* name;
    Status during, end;
    const char* result;
    ULONG stage;
  } cases[] = {
      {"clean", {.stage = 5, .second = 2}, {.stage = 23, .second = 3}, "OK", format::process_data::kStageCompleted},
      {"error code", {.stage = 5, .error = 0x0102, .second = 2}, {.stage = 23, .second = 3}, "258",
       format::process_data::kStageCancelled},
      {"error status 5", {.status = 5, .stage = 5, .second = 2}, {.stage = 23, .second = 3}, "",
       format::process_data::kStageCancelled},
      {"cancelled", {.stage = 5, .second = 2}, {.status = 4, .stage = 24, .second = 3}, "Annuler",
       format::process_data::kStageCancelled},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), kPrepare);
    device.Feed(Concat({StatusReport({.stage = 2, .second = 1}), StatusReport(c.during), StatusReport(c.end)}));
    ASSERT_EQ(device.Records(), 1u) << c.name;
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result) << c.name;
    EXPECT_EQ(device.Stage(), c.stage) << c.name;
  }
}

// The cycle counter: five counters of the first history before protocol
// version 3, nine from it, plus the second history's three.
TEST(DacMk4, TheCycleCounterSumsTheHistories) {
  struct Case {
    const char* name;
    std::string before;
    LONG counter;
  } cases[] = {
      {"version 2", Concat({Version(2), History01(), History02(10, 20, 30)}), 15 + 60},
      {"version 3", Concat({Version(3), History01(), History02(10, 20, 30)}), 45 + 60},
      {"no second history", Concat({Version(3), History01()}), 45},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), kPrepare);
    device.Feed(Concat({c.before, StatusReport({.stage = 2, .second = 1}), StatusReport({.stage = 23, .second = 2})}));
    ASSERT_EQ(device.Records(), 1u) << c.name;
    EXPECT_EQ(format::Read(device.Section(format::Section::Information), format::information::kCycleCounter), c.counter)
        << c.name;
  }
}

TEST(DacMk4, LidTexts) {
  struct Case {
    int lid;
    const char* text;
  } cases[] = {{0, ""}, {1, "Bleu"}, {5, "C&C"}, {7, "White"}, {9, "9"}, {255, ""}};
  for (const Case& c : cases) EXPECT_EQ(CTokenAssemblyDacMk4::LidText(c.lid), c.text) << c.lid;
  CParserOnHost device(Make(), kPrepare);
  device.Feed(Concat({StatusReport({.stage = 2, .lid = 0, .second = 1}), StatusReport({.stage = 23, .second = 2})}));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_FALSE(Holds(device.Dump(), "Couvercle")) << "lid 0 writes no line";
  EXPECT_EQ(CTokenAssemblyDacMk4::StageText(23), "Confirmation");
  EXPECT_EQ(CTokenAssemblyDacMk4::StageText(25), "Stage(25)");
  EXPECT_EQ(CTokenAssemblyDacMk4::ProgramText(3), "P3");
}

// A record too short for a report is ignored (it counts as input), and an
// impossible device time gives neither a start nor a sample set.
TEST(DacMk4, ShortRecordsAndImpossibleTimes) {
  CParserOnHost device(Make(), kPrepare);
  const std::string start = StatusReport({.stage = 2, .second = 1});
  device.Feed(start.substr(0, 2) + '\x30' + '\0' + start.substr(4, 44));
  EXPECT_EQ(device.Records(), 0u);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  device.Feed(Concat({StatusReport({.stage = 2, .sensor1 = 5, .second = 1, .day = 32}),
                      StatusReport({.stage = 3, .sensor1 = 6, .second = 2}), StatusReport({.stage = 23, .second = 3})}));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{6, 0})) << "32 March places no sample";
}

// The protocol hands on every whole report that came in one read as one
// record: each is read, and a rest is not.
TEST(DacMk4, ReportsThatCameTogetherAreEachRead) {
  CParserOnHost device(Make(), kPrepare);
  auto payload = [](const std::string& record) { return record.substr(6); };
  const std::string reports = payload(StatusReport({.stage = 2, .sensor1 = 7, .second = 1})) +
                              payload(StatusReport({.stage = 3, .sensor1 = 8, .second = 2})) +
                              payload(StatusReport({.stage = 23, .second = 3})) + std::string(10, '\x01');
  const std::size_t length = reports.size() + 6;
  device.Feed(std::string("\xED\xFE", 2) + static_cast<char>(length & 0xFF) + static_cast<char>(length >> 8) +
              std::string(2, '\0') + reports);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{7, 8, 0}));
}

}  // namespace
}  // namespace kelo::parsers::dac_mk4
