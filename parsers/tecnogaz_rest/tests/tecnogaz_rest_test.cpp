// The TecnoGaz Aura parser on the test host: the golden record of a report
// and two stream pages however they are cut, the values it must carry, the
// progress it leaves in the protocol parameters, the replies that must leave nothing behind, the formatter's
// rules and the refusal of input before the device is described.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/sys/time_zone.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "parsers/framework/testing/golden_cuts.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/tecnogaz_rest/aura_formatter.h"
#include "parsers/tecnogaz_rest/aura_sensors.h"
#include "parsers/tecnogaz_rest/tecnogaz_rest_family.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::tecnogaz {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/tecnogaz_rest/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<TecnoGazRestFamily>>(); }

// The sensors a device module gives each record.
void AddSensorsOf(const CKeloStorage& device, std::span<const AuraSensor> rows) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const AuraSensor& row : rows) {
    CKeloStorage sensor = sensors.CreateStorage(row.name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
    sensor.CreateProperty(7).SetValueString(row.identifier, false, true);
  }
}

void AddSensors(const CKeloStorage& device) { AddSensorsOf(device, kAuraSensors); }

// The curves the golden record checks; the many replays of the golden case
// are quicker with two sensors than with fifteen.
void AddTwoSensors(const CKeloStorage& device) {
  const AuraSensor two[] = {kAuraSensors[0], kAuraSensors[3]};
  AddSensorsOf(device, two);
}

std::string Fixture() { return ReadFixture(kFolder + "fixtures/aura_cycle.json"); }

std::shared_ptr<const kelo::sys::TimeZone> CentralEurope() {
  kelo::sys::ZoneRule rule;
  kelo::sys::ZoneRule::Parse("CET-1CEST,M3.5.0,M10.5.0/3", &rule);
  return kelo::sys::MakeRuleTimeZone(rule);
}

// The installation's page and a zone an hour east of UTC, so that the
// device's UTC time stamps show as local times.
class TecnoGazRest : public ::testing::Test {
 protected:
  kelo::text::testing::ScopedAnsiCodePage page_{kelo::text::kCodePageWindows1252};
  kelo::sys::ScopedTimeZoneOverride zone_{CentralEurope()};
};

// The protocol parameters of the device's connection, as the device module
// makes them, holding what an earlier run left.
CKeloStorage AddProtocolParameters(const CKeloStorage& device) {
  CKeloStorage connection = device.CreateStorage(kelo::devices::kNameConnection);
  connection.SetClass(kelo::devices::kClassConnection);
  CKeloStorage parameters = connection.CreateStorage(kelo::devices::kNameProtocolParameters);
  parameters.SetClass(kelo::devices::kClassProtocolParameters);
  parameters.CreateProperty(40).SetValueString("000399", false, true);
  parameters.CreateProperty(41).SetValueDate(COleDateTime(2024, 12, 20, 0, 0, 0), false, true);
  parameters.CreateProperty(50).SetValueBool(true, false, true);
  return connection;
}

// What the connection keeps for the protocol's next run.
struct Progress {
  std::string last_cycle;
  COleDateTime start_day;
  bool initial_request;
};

Progress ReadProgress(const CKeloStorage& connection) {
  const CKeloStorage parameters = connection.GetStorage(kelo::devices::kClassProtocolParameters);
  const CComVariant last_cycle = parameters.GetProperty(40).GetValue();
  return {last_cycle.vt == VT_BSTR ? kelo::text::FromUtf16(last_cycle.bstrVal) : std::string(),
          COleDateTime(parameters.GetProperty(41).GetValue()), parameters.GetProperty(50).GetValueBool()};
}

using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kGolden = kFolder + "golden/aura_cycle.dump";

TEST_F(TecnoGazRest, TheCycleGivesTheGoldenRecordWholeAndByteByByte) {
  const auto whole = Replay(Make, Fixture(), ReplayMode::kWhole, 0, 10, 0, AddTwoSensors);
  ASSERT_EQ(whole.records.size(), 1u);
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(kGolden, std::ios::binary) << whole.records[0];
  EXPECT_EQ(whole.records[0], ReadFixture(kGolden));
  const auto bytes = Replay(Make, Fixture(), ReplayMode::kByteByByte, 0, 10, 0, AddTwoSensors);
  EXPECT_EQ(bytes.records, whole.records);
  EXPECT_EQ(bytes.linkState, whole.linkState);
}

// The replies cut in two anywhere the schedule cuts.
TEST_F(TecnoGazRest, TheCycleGivesTheGoldenRecordCutAnywhere) {
  EXPECT_EQ(kelo::parsers::testing::SplitDifference(Make, Fixture(), ReadFixture(kGolden), AddTwoSensors), "");
}

TEST_F(TecnoGazRest, TheReportAndItsPagesCarryTheCycle) {
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Fixture());
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Prion") << "the last program mode";
  EXPECT_EQ(device.Text(format::process_data::kResult), "OK");
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "SN1");
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{255, 1342, 1200}));
  EXPECT_EQ(device.Samples("Sensor04"), (std::vector<LONG>{0, 2150, 600})) << "-1200 mbar relative is 0";
  const std::string text = kelo::parsers::testing::RecordTextLines(device.Dump());
  for (const char* line :
       {"Temp\xe9rature de st\xe9rilisation (\xb0" "C) 134\n", "Utilisateur qui a lanc\xe9 le cycle Ana\xefs\n",
        "Utilisateur qui a valid\xe9 le cycle ?-Team\n", "Temp\xe9rature max. (\xb0" "C) 134.5\n", "Mode du programme Prion\n",
        "Heure de d\xe9" "but du cycle 27.12.2024 11:00:00\n", "Heure de la temp\xe9rature max. (s) 11:15:00\n",
        "11:05:00 | Sterilizzazione | 134.2 | 2.150\n", "Alarmes\n----------------\nA12 porta aperta\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  // A row without a value is left out where its flags allow it, and says
  // the device's data is wrong where they do not.
  EXPECT_EQ(text.find("Temp\xe9rature min."), std::string::npos);
  EXPECT_NE(text.find("Tension d'entr\xe9" "e (Volts) !! Erreur dans les donn\xe9" "es de l'appareil !!\n"), std::string::npos);
}

TEST_F(TecnoGazRest, TheLastPageLeavesTheProgressForTheProtocol) {
  CParserOnHost device(Make(), AddSensors);
  const CKeloStorage connection = AddProtocolParameters(device.Host().Device());
  const std::string fixture = Fixture();
  const std::size_t last_page = fixture.rfind("{\n\"KeloDataStreamContent\"");
  device.Feed(fixture.substr(0, last_page));
  const Progress during = ReadProgress(connection);
  EXPECT_EQ(during.last_cycle, "000399") << "only the last page moves the last cycle";
  EXPECT_FALSE(during.initial_request) << "the report ends the initial request";
  device.Feed(fixture.substr(last_page));
  const Progress after = ReadProgress(connection);
  EXPECT_EQ(after.last_cycle, "417");
  EXPECT_EQ(after.start_day, COleDateTime(2024, 12, 27, 11, 30, 0)) << "the last sample's local time";
  EXPECT_FALSE(after.initial_request);
}

// Replies that must neither start a record nor move the protocol on.
TEST_F(TecnoGazRest, RepliesThatNeverCloseLeaveNothingBehind) {
  const std::string fixture = Fixture();
  const std::size_t report = fixture.find("{\n\"KeloDataReportContent\"");
  const std::size_t stream = fixture.find("{\n\"KeloDataStreamContent\"");
  struct Case {
    const char* name;
    std::string input;
  };
  const Case cases[] = {
      {"a report cut in its middle", fixture.substr(0, (report + stream) / 2)},
      {"stream pages without their report", fixture.substr(0, report) + fixture.substr(stream)},
      {"a report whose cycle number is missing",
       fixture.substr(0, fixture.find("\"nUMERO_CICLO\"")) + fixture.substr(fixture.find("\"tEMPERATURA_DI_STER\""))},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), AddSensors);
    const CKeloStorage connection = AddProtocolParameters(device.Host().Device());
    device.Feed(c.input);
    EXPECT_EQ(device.Records(), 0u) << c.name;
    const Progress progress = ReadProgress(connection);
    EXPECT_EQ(progress.last_cycle, "000399") << c.name;
    EXPECT_EQ(progress.start_day, COleDateTime(2024, 12, 20, 0, 0, 0)) << c.name;
    EXPECT_TRUE(progress.initial_request) << c.name;
  }
}

// A last page none of whose samples has a time stamp leaves the start day
// as it was: a day of 1899 would have the protocol fetch every cycle again.
TEST_F(TecnoGazRest, ALastPageWithoutTimeStampsKeepsTheStartDay) {
  std::string fixture = Fixture();
  const std::size_t page = fixture.find("{\n\"KeloDataStreamContent\"");
  std::string pages = fixture.substr(page);
  for (std::size_t at; (at = pages.find("\"utcTimestamp\"")) != std::string::npos;) pages.replace(at, 2, "\"x");
  CParserOnHost device(Make(), AddSensors);
  const CKeloStorage connection = AddProtocolParameters(device.Host().Device());
  device.Feed(fixture.substr(0, page) + pages);
  const Progress progress = ReadProgress(connection);
  EXPECT_EQ(progress.last_cycle, "417");
  EXPECT_EQ(progress.start_day, COleDateTime(2024, 12, 20, 0, 0, 0));
}

TEST_F(TecnoGazRest, InputBeforeTheDeviceIsDescribedIsRefused) {
  CComPtr<IParser> parser = Make();
  ASSERT_TRUE(parser);
  CComVariant none;
  CComVariant one(1L);
  EXPECT_TRUE(FAILED(parser->PutData(none, none, nullptr)));
  EXPECT_TRUE(FAILED(parser->Request(nullptr, one, none, nullptr)));
  CParserOnHost device(parser, AddSensors);
  device.Feed(Fixture());
  EXPECT_EQ(device.Records(), 1u) << "described, the parser reads";
}

TEST_F(TecnoGazRest, TheFormatterScalesAndMarksValues) {
  struct Case {
    CComVariant value;
    unsigned flags;
    std::string text;
  };
  const std::string error = "!! Erreur dans les donn\xe9" "es de l'appareil !!";
  const Case cases[] = {
      {CComVariant(1340), CAuraFormatter::kTenths, "134"},
      {CComVariant(1345), CAuraFormatter::kTenths, "134.5"},
      {CComVariant(12345), CAuraFormatter::kHundredths, "123.45"},
      {CComVariant("12,5"), CAuraFormatter::kDecimals1, "12.5"},
      {CComVariant(2.15f), CAuraFormatter::kDecimals3, "2.150"},
      {CComVariant(2.5f), CAuraFormatter::kDecimals3 | CAuraFormatter::kTrimZeros, "2.5"},
      {CComVariant("high"), CAuraFormatter::kTenths, error},
      {CComVariant(), 0, error},
      {CComVariant(), CAuraFormatter::kEmptyAllowed, ""},
      {CComVariant(1340), CAuraFormatter::kTimeOfDay, error},
      {CComVariant("7"), CAuraFormatter::kPad3 | CAuraFormatter::kParentheses | CAuraFormatter::kColon, "(  7:)"},
  };
  for (const Case& c : cases) {
    CAuraFormatter formatter;
    formatter.AddValue(c.value, c.flags);
    EXPECT_EQ(formatter.Format(), c.text) << std::hex << c.flags;
  }
  CAuraFormatter line;
  line.AddValue(CComVariant("Phase"), 0);
  line.AddValue(CComVariant("2"), CAuraFormatter::kSeparateDash | CAuraFormatter::kRuleOut);
  line.AddValue(CComVariant("next"), CAuraFormatter::kNewLine | CAuraFormatter::kIndent2);
  EXPECT_EQ(line.Format(), "Phase - 2\n  next " + std::string(33, '-'));
}

}  // namespace
}  // namespace kelo::parsers::tecnogaz
