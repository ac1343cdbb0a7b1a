// The Heraeus oven parser on the test host, fed with records laid out as
// the Heraeus protocol module writes them: the record cutter,
// the monitoring periods, the characteristic lines and the alarm, the host's
// end request, silence, and the golden period however its bytes are cut.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/heraeus_printout/heraeus_printout_family.h"
#include "parsers/heraeus_printout/parse_data_heraeus.h"
#include "parsers/heraeus_printout/tests/oven_records.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/line_units.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::heraeus {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::testing::CTestHost;
using testing::OvenRecords;
using testing::OvenValues;
using testing::Raw;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/heraeus_printout/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<HeraeusFamily>>(); }

// The two temperatures in degrees (1/32 per unit), the set point in the
// colour the device module gives it, and the third value unscaled.
void AddOvenSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(Section::Sensors));
  sensors.SetClass(format::SectionClass(Section::Sensors));
  for (const char* name : {"Sensor01", "Sensor02", "Sensor03"}) {
    CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
    if (std::string(name) == "Sensor03") continue;
    sensor.CreateProperty(format::sensor::kFactor.id).SetValueDouble(1, VT_R8, false, true);
    sensor.CreateProperty(format::sensor::kDivisor.id).SetValueDouble(32, VT_R8, false, true);
  }
  sensors.GetStorage("Sensor02").CreateProperty(16).SetValueULong(0x0080FF, false, true);
}

struct Settings {
  LONG period = 0;
  ULONG lower = 0;
  ULONG upper = 0;
};

// What the device module writes into the device storage of an oven.
void WriteSettings(CTestHost& host, const Settings& settings) {
  CKeloStorage misc = host.Device().CreateStorage("1001.Miscellaneous");
  misc.SetClass(kClassMiscellaneous);
  misc.CreateProperty(kPropMonitoringPeriod).SetValueLong(settings.period, false, true);
  CKeloStorage limits = host.Device().CreateStorage("1000.Limits");
  limits.SetClass(kClassLimits);
  CKeloStorage temperature = limits.CreateStorage("LimitTemperature");
  temperature.SetClass(kClassLimitTemperature);
  temperature.CreateProperty(kPropLowerTolerance).SetValueULong(settings.lower, false, true);
  temperature.CreateProperty(kPropUpperTolerance).SetValueULong(settings.upper, false, true);
}

class Oven : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  explicit Oven(const Settings& settings) : CParserOnHost(Make(), AddOvenSensors) { WriteSettings(Host(), settings); }

  CKeloStorage Line(const char* name) const {
    return Section(Section::Device).GetStorage(format::SectionClass(Section::Lines)).GetStorage(name);
  }
  std::string AlarmText() {
    const CComVariant value = Host().Information().GetProperty(kPropDeviceAlarm).GetValue();
    return kelo::parsers::stream::TextOf(&value);
  }
};

std::string Joined(const std::vector<std::string>& records) {
  std::string joined;
  for (const std::string& record : records) joined += (joined.empty() ? "" : "----\n") + record;
  return joined;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(HeraeusRecords, TheCutterTakesWholeRecordsOnlyAndDropsToTheNextHead) {
  const std::string one = OvenRecords({{}});
  ASSERT_EQ(one.size(), 23u);
  ASSERT_EQ(one.substr(0, 6), std::string("\xED\xFE\x17\x00\x00\x01", 6)) << "the protocol's head, model Box";
  struct Case {
    const char* name;
    std::string input;
    unsigned tokens;
    unsigned left;
  } cases[] = {
      {"two records", one + one, 2, 0},
      {"a record and the head of the next", one + one.substr(0, 7), 1, 7},
      {"a record cut short", one.substr(0, 22), 0, 22},
      {"garbage before a record", std::string("\x01\xED\x99") + one, 1, 0},
      {"garbage only", std::string(40, '\x55'), 0, 0},
      {"a head with another length", std::string("\xED\xFE\x18\x00", 4) + one, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CParseDataHeraeus data;
    ASSERT_TRUE(data.Append(reinterpret_cast<const BYTE*>(c.input.data()), static_cast<unsigned>(c.input.size())));
    unsigned tokens = 0;
    while (CTokenPtr token = data.NextToken(nullptr)) {
      EXPECT_EQ(token->GetKind(), kKindData);
      ++tokens;
    }
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(data.GetLength(), c.left);
  }
}

TEST(HeraeusRecords, TheRecordsValuesAreBigEndianSamplesAndTheUpTimeIsTheProtocols) {
  const std::string records = OvenRecords({{.actual = 0x0E90, .set = 0x0F00, .third = 77}, {}});
  const CTokenHeraeusData first(reinterpret_cast<const BYTE*>(records.data()));
  const CTokenHeraeusData second(reinterpret_cast<const BYTE*>(records.data()) + kRecordLength);
  EXPECT_EQ(first.Samples().Items().at(kSensor01), 0x0E90u);
  EXPECT_EQ(first.Samples().Items().at(kSensor02), 0x0F00u);
  EXPECT_EQ(first.Samples().Items().at(kSensor03), 77u);
  EXPECT_EQ(first.GetSetTemperature(), 0x0F00);
  EXPECT_EQ(second.GetUpTime() - first.GetUpTime(), 100u) << "one polling pass a second, in hundredths";
}

TEST(HeraeusRecords, TheMonitoringPeriodSetsItsEndAndTheSpacingOfItsSamples) {
  struct Case {
    LONG setting;
    double days;
    std::uint64_t spacing_ms;
  } cases[] = {{1, 1.0 / 24, 0}, {2, 1, 9000}, {3, 7, 29000}, {4, 28, 59000}, {0, 0, 0}, {5, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(PeriodOfSetting(c.setting).days, c.days) << c.setting;
    EXPECT_EQ(PeriodOfSetting(c.setting).spacing_ms, c.spacing_ms) << c.setting;
  }
}


constexpr Settings kGoldenSettings = {.period = 1, .lower = 3, .upper = 5};
// In the band, below it, below it again, above it.
const std::vector<OvenValues> kGoldenPasses = {
    {.actual = Raw(120)}, {.actual = Raw(116.5)}, {.actual = Raw(116)}, {.actual = Raw(125.5)}};

// The records of the fixture fed in one piece, byte by byte or split, then
// the host's request to end the cycle.
std::vector<std::string> RunPeriod(const std::string& bytes, kelo::parsers::testing::ReplayMode mode,
                                   std::size_t split) {
  using kelo::parsers::testing::ReplayMode;
  CTestHost host;
  WriteSettings(host, kGoldenSettings);
  host.SetRecordPreparer(AddOvenSensors);
  CComPtr<IParser> parser = Make();
  EXPECT_EQ(host.Attach(parser.Get()), S_OK);
  if (mode == ReplayMode::kWhole) host.Feed(bytes);
  if (mode == ReplayMode::kByteByByte) {
    for (char c : bytes) host.Feed(std::string(1, c));
  }
  if (mode == ReplayMode::kSplitAt) {
    host.Feed(bytes.substr(0, split));
    host.Feed(bytes.substr(split));
  }
  EXPECT_EQ(host.RequestEnd(), S_OK);
  host.Detach();
  parser = nullptr;
  std::vector<std::string> dumps;
  for (const CKeloStorage& record : host.Records()) dumps.push_back(kelo::parsers::testing::DumpStorage(record));
  return dumps;
}

// Tolerances 3 and 5 at the set point 120: the band is 117 to 125; the
// actual value 116.5 switches the alarm on once for the period, whatever
// comes after it.
TEST(HeraeusRecords, TheGoldenPeriodHoweverItsBytesAreCut) {
  using kelo::parsers::testing::ReplayMode;
  const std::string fixture = kFolder + "fixtures/heraeus_period.bin";
  const std::string stream = kelo::parsers::testing::ReadFixture(fixture);
  ASSERT_EQ(stream, OvenRecords(kGoldenPasses)) << "the records as the parser reads them are the protocol's";
  ASSERT_EQ(stream.size(), 4 * kRecordLength);

  const std::vector<std::string> whole = RunPeriod(stream, ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), 1u);
  const std::string golden = kFolder + "golden/heraeus_period.dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << Joined(whole);
  EXPECT_EQ(Joined(whole), kelo::parsers::testing::ReadFixture(golden));
  EXPECT_EQ(RunPeriod(stream, ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  const std::vector<std::size_t> record_starts = {kRecordLength, 2 * kRecordLength, 3 * kRecordLength};
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream, record_starts)) {
    ASSERT_EQ(RunPeriod(stream, ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }

  Oven oven(kGoldenSettings);
  oven.Feed(stream);
  EXPECT_EQ(oven.LinkState(), kLinkRecording);
  EXPECT_EQ(oven.AlarmText(), "Alarme de l'appareil") << "shown while the period runs";
  ASSERT_EQ(oven.Host().RequestEnd(), S_OK);
  ASSERT_EQ(oven.Records(), 1u);
  EXPECT_EQ(oven.Stage(), 1u);
  EXPECT_EQ(oven.AlarmText(), "") << "switched off with the period";
  EXPECT_EQ(oven.Samples("Sensor01"), (std::vector<LONG>{3840, 3728, 3712, 4016}));
  EXPECT_EQ(oven.Samples("Sensor02"), (std::vector<LONG>{3840, 3840, 3840, 3840}));
  EXPECT_EQ(oven.Samples("Sensor03"), (std::vector<LONG>{50, 50, 50, 50}));
  const CKeloStorage upper = oven.Line("Line01");
  const CKeloStorage lower = oven.Line("Line02");
  ASSERT_TRUE(upper.IsValid());
  ASSERT_TRUE(lower.IsValid());
  EXPECT_DOUBLE_EQ(upper.GetProperty(12).GetValueDouble(), 125.0);
  EXPECT_DOUBLE_EQ(lower.GetProperty(12).GetValueDouble(), 117.0);
  EXPECT_EQ(std::string(upper.GetProperty(3).GetName().GetString()), "Temp\xE9rature prescrite max");
  EXPECT_EQ(std::string(lower.GetProperty(3).GetName().GetString()), "Temp\xE9rature prescrite min");
  EXPECT_EQ(upper.GetProperty(8).GetValueULong(), lower.GetProperty(8).GetValueULong());
  EXPECT_NE(upper.GetProperty(8).GetValueULong(), 0x0080FFu) << "a lighter shade of the set point's colour";
  const std::string dump = oven.Dump();
  EXPECT_EQ(Count(dump, kelo::parsers::testing::DumpedText(" Alarme de l'appareil\n")), 1u);
  EXPECT_EQ(Count(dump, kelo::parsers::testing::DumpedText("01.03.2024 ")), 1u) << "the alarm line's date";
}

TEST(HeraeusRecords, LinesAndAlarmFollowTheTolerancesAndTheFirstSetPoint) {
  struct Case {
    const char* name;
    Settings settings;
    std::vector<OvenValues> passes;
    bool line01;
    bool line02;
    bool alarm;
  } cases[] = {
      {"no tolerances", {.period = 1}, {{.actual = Raw(100)}}, false, false, false},
      {"set point 0", {.period = 1, .lower = 3, .upper = 5}, {{.actual = Raw(100), .set = 0}}, false, false, false},
      {"on the lower limit", {.lower = 3}, {{.actual = Raw(117)}}, false, true, false},
      {"below the lower limit", {.lower = 3}, {{}, {.actual = Raw(116.5)}}, false, true, true},
      {"above without an upper limit", {.lower = 3}, {{.actual = Raw(200)}}, false, true, false},
      {"above the upper limit", {.upper = 5}, {{.actual = Raw(125.5)}}, true, false, true},
      // The band is that of the period's first record.
      {"a later set point", {.lower = 3, .upper = 5}, {{}, {.actual = Raw(130), .set = Raw(130)}}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string records = OvenRecords(c.passes);
    Oven oven(c.settings);
    oven.Feed(records);
    EXPECT_EQ(oven.AlarmText().empty(), !c.alarm);
    ASSERT_EQ(oven.Host().RequestEnd(), S_OK);
    ASSERT_EQ(oven.Records(), 1u);
    EXPECT_EQ(oven.Line("Line01").IsValid(), c.line01);
    EXPECT_EQ(oven.Line("Line02").IsValid(), c.line02);
    EXPECT_EQ(Count(oven.Dump(), kelo::parsers::testing::DumpedText("Alarme de l'appareil")), c.alarm ? 1u : 0u);
  }
}

TEST(HeraeusRecords, OnlyTheHostsEndRequestEndsAPeriodWithoutEnd) {
  struct Case {
    const char* name;
    VARTYPE vt;
    LONG value;
    bool ends;
  } cases[] = {{"VT_I4 1", VT_I4, 1, true}, {"VT_I4 2", VT_I4, 2, false}, {"VT_I2 1", VT_I2, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string records = OvenRecords({{}, {}});
    Oven oven({});
    oven.Feed(records);
    CComVariant hint;
    hint.vt = c.vt;
    if (c.vt == VT_I4) hint.lVal = c.value;
    if (c.vt == VT_I2) hint.iVal = static_cast<SHORT>(c.value);
    EXPECT_EQ(oven.Host().Parser()->Request(oven.Host().Transport(), hint, CComVariant(), nullptr), S_OK);
    ASSERT_EQ(oven.Records(), 1u);
    EXPECT_EQ(oven.LinkState(), c.ends ? kLinkConnected : kLinkRecording);
    if (c.ends) EXPECT_EQ(oven.Stage(), 1u);
  }
}

// Setting 2: a day with a sample at least every 9 s. Records come every
// second for 20 s, then every five minutes; the first one after the day is
// over is sampled and ends the period complete, and the next one begins the
// next period.
TEST(HeraeusRecords, ADayPeriodSamplesEveryNineSecondsAndEndsAfterItsDay) {
  std::vector<OvenValues> passes(21);
  passes.back().next_after_ms = 300000;
  passes.resize(21 + 289, OvenValues{.next_after_ms = 300000});
  const std::string records = OvenRecords(passes);
  Oven oven({.period = 2});
  for (std::size_t i = 0; i < passes.size(); ++i) {
    oven.Feed(records.substr(i * kRecordLength, kRecordLength));
    if (i + 1 == 21 + 288) break;
    EXPECT_EQ(oven.LinkState(), kLinkRecording) << "record " << i;
    oven.Wait(passes[i].next_after_ms);
  }
  EXPECT_EQ(oven.LinkState(), kLinkConnected);
  ASSERT_EQ(oven.Records(), 1u);
  EXPECT_EQ(oven.Stage(), 1u);
  EXPECT_EQ(oven.Samples("Sensor01").size(), 3u + 288u) << "at 0, 9 and 18 s, then every record";
  oven.Feed(records.substr((21 + 288) * kRecordLength));
  EXPECT_EQ(oven.LinkState(), kLinkRecording) << "the next period";
  EXPECT_EQ(oven.Records(), 2u);
}

TEST(HeraeusRecords, TenMinutesWithoutARecordCancelThePeriod) {
  const std::string records = OvenRecords({{.actual = Raw(110)}});
  Oven oven({.period = 1, .lower = 3, .upper = 5});
  oven.Feed(records);
  oven.Wait(kRecordingTimeoutMs);
  EXPECT_EQ(oven.LinkState(), kLinkRecording);
  oven.Wait(1);
  EXPECT_EQ(oven.LinkState(), kLinkConnected);
  ASSERT_EQ(oven.Records(), 1u);
  EXPECT_EQ(oven.Stage(), 2u);
  EXPECT_EQ(oven.AlarmText(), "");
  oven.Wait(kConnectedTimeoutMs + 1);
  EXPECT_EQ(oven.LinkState(), kLinkDisconnected);
}

}  // namespace
}  // namespace kelo::parsers::heraeus
