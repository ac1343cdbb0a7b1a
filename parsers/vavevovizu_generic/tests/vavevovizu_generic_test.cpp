// The Vavevovizu parser on the test host: the golden record of the four
// answers of a cycle however they are cut, the values and tables it must
// carry, which cycles start a record, and the stage times that belong to
// one record only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "parsers/framework/testing/golden_cuts.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/vavevovizu_generic/vavevovizu_generic_family.h"
#include "platform/sys/time_zone.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::vavevovizu {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/vavevovizu_generic/tests/";
const std::string kGolden = kFolder + "golden/last_cycle.dump";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<VavevovizuFamily>>(); }

void AddSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const regex::RegexSensor& row : kRecordSensors) {
    CKeloStorage sensor = sensors.CreateStorage(row.name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
    sensor.CreateProperty(7).SetValueString(row.identifier, false, true);
  }
}

std::string Fixture() { return ReadFixture(kFolder + "fixtures/last_cycle.json"); }

// The answers with the cycle number replaced.
std::string WithCycle(const std::string& answers, const std::string& number) {
  std::string text = answers;
  const std::string from = "\"cycleNumber\":4711";
  text.replace(text.find(from), from.size(), "\"cycleNumber\":" + number);
  return text;
}

std::shared_ptr<const kelo::sys::TimeZone> CentralEurope() {
  kelo::sys::ZoneRule rule;
  kelo::sys::ZoneRule::Parse("CET-1CEST,M3.5.0,M10.5.0/3", &rule);
  return kelo::sys::MakeRuleTimeZone(rule);
}

class Vavevovizu : public ::testing::Test {
 protected:
  kelo::text::testing::ScopedAnsiCodePage page_{kelo::text::kCodePageWindows1252};
  kelo::sys::ScopedTimeZoneOverride zone_{CentralEurope()};
};

TEST_F(Vavevovizu, TheCycleGivesTheGoldenRecordWholeAndByteByByte) {
  const auto whole = Replay(Make, Fixture(), ReplayMode::kWhole, 0, 10, 0, AddSensors);
  ASSERT_EQ(whole.records.size(), 1u);
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(kGolden, std::ios::binary) << whole.records[0];
  EXPECT_EQ(whole.records[0], ReadFixture(kGolden));
  const auto bytes = Replay(Make, Fixture(), ReplayMode::kByteByByte, 0, 10, 0, AddSensors);
  EXPECT_EQ(bytes.records, whole.records);
  EXPECT_EQ(bytes.linkState, whole.linkState);
}

// The answers cut in two anywhere the schedule cuts.
TEST_F(Vavevovizu, TheCycleGivesTheGoldenRecordCutAnywhere) {
  EXPECT_EQ(kelo::parsers::testing::SplitDifference(Make, Fixture(), ReadFixture(kGolden), AddSensors), "");
}

TEST_F(Vavevovizu, TheCycleCarriesItsValuesSamplesAndTables) {
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Fixture());
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "T2-77") << "quotes removed";
  EXPECT_EQ(device.Text(format::process_data::kResult), "OK") << "an empty error code is none";
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{255, 562, 563}));
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{0, 12, 15}));
  const std::string text = kelo::parsers::testing::RecordTextLines(device.Dump());
  for (const char* line : {"Nom de la sonde Sonde \xe9\n", "Nom de l'op\xe9rateur du nettoyage Ana\xefs\n",
                           "Nom de l'op\xe9rateur du cycle ?mar\n", "Heure de l'appareil 2024-12-27T10:40:00Z\n",
                           "R\xe9sultat final du cycle OK\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  // The stage table: an empty line, a rule, the header, a rule, a line per
  // stage and the closing rule; a "+01:00" time is the same instant as its
  // "Z" form.
  const std::size_t table = text.find("\n\n-");
  ASSERT_NE(table, std::string::npos) << text;
  std::vector<std::string> lines;
  for (std::size_t at = table + 2, next; at < text.size(); at = next + 1) {
    next = text.find('\n', at);
    if (next == std::string::npos) next = text.size();
    lines.push_back(text.substr(at, next - at));
  }
  ASSERT_EQ(lines.size(), 6u) << text;
  EXPECT_EQ(lines[0].find_first_not_of('-'), std::string::npos);
  EXPECT_EQ(lines[1].substr(0, 8), "Phase | ");
  EXPECT_NE(lines[3].find("Heating | 120 | 27.12.24 11:00:00 | 27.12.24 11:02:00 | 56 | 1.2"), std::string::npos)
      << lines[3];
  EXPECT_NE(lines[4].find("Disinfection | 420 | 27.12.24 11:02:00 | 27.12.24 11:09:00 | 56.1 | 1.5"),
            std::string::npos)
      << lines[4];
}

// Which last-cycle answers start a record: the first one read when the
// device storage holds no counter yet, then only numbers above it.
TEST_F(Vavevovizu, ANewCycleIsOneAboveTheCounter) {
  struct Case {
    const char* name;
    LONG counter;  // -1: the device storage has none
    const char* cycle;
    std::size_t records;
  };
  const Case cases[] = {
      {"the first cycle read", -1, "4711", 1},
      {"a cycle above the counter", 4710, "4711", 1},
      {"the cycle already recorded", 4711, "4711", 0},
      {"an older cycle", 4711, "12", 0},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), AddSensors);
    if (c.counter != -1) device.Host().Information().CreateProperty(12).SetValueULong(c.counter, false, true);
    device.Feed(WithCycle(Fixture(), c.cycle));
    EXPECT_EQ(device.Records(), c.records) << c.name;
  }
  CParserOnHost twice(Make(), AddSensors);
  twice.Feed(Fixture());
  twice.Feed(Fixture());
  EXPECT_EQ(twice.Records(), 1u) << "the same cycle again";
}

// The stage times of one cycle never name the stages of the next.
TEST_F(Vavevovizu, TheNextCycleKeepsNoStageOfTheLast) {
  const std::string fixture = Fixture();
  const std::size_t critical = fixture.find("{\"DataCyclesCriticalparameters\"");
  const std::size_t data = fixture.find("{\"DataCyclesParametricdata\"");
  const std::string without_stages = WithCycle(fixture.substr(0, critical) + fixture.substr(data), "4712");
  CParserOnHost alone(Make(), AddSensors);
  alone.Feed(without_stages);
  CParserOnHost after(Make(), AddSensors);
  after.Feed(fixture);
  after.Feed(without_stages);
  ASSERT_EQ(alone.Records(), 1u);
  ASSERT_EQ(after.Records(), 2u);
  EXPECT_EQ(after.Dump(), alone.Dump());
}

}  // namespace
}  // namespace kelo::parsers::vavevovizu
