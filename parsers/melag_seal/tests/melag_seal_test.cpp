// The sealer's lines through the parser: the golden records however the
// lines are cut, a line's values, limits and table row, and what closes a
// record: another device, the line limit, the closing time (under a frozen
// clock) and a host request.
#include <gtest/gtest.h>

#include <string>

#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/melag_seal/melag_seal_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/melag_seal/token_melag_seal.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/stream/testing/stream_printout.h"

namespace kelo::parsers::melag_seal {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::regex::testing::MakeParser;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFixtures = KELO_SOURCE_DIR "/parsers/melag_seal/tests/";
constexpr const char* kLine = "12;A1234;2010-12-24;10:15;180;100;50;190-170 120-80 60-40;0\n";

constexpr kelo::parsers::regex::RegexSensor kSensorList[] = {
    {"Sensor01", kSensors[0].key}, {"Sensor02", kSensors[1].key}, {"Sensor03", kSensors[2].key}};

class Sealer : public kelo::parsers::stream::testing::CPrintout<shell::ParserObject<SealFamily>> {
 public:
  Sealer() : CPrintout(kSensorList) {}
  // The device module's settings: line limit and closing time.
  void Settings(LONG line_limit, const COleDateTime* closing = nullptr) {
    CKeloStorage settings = Host().Device().CreateStorage("MiscSettings");
    settings.SetClass(kClassMiscSettings);
    settings.GetProperty(kPropertyLineLimit).SetValueLong(line_limit, false, true);
    if (closing != nullptr) settings.GetProperty(kPropertyClosingTime).SetValueDate(*closing, false, true);
  }
};

CManagedObjectPtr<CTokenMelagData> TokenOf(const std::string& unit) {
  CTokenPtr token = Recognise(nullptr, unit.data(), static_cast<unsigned>(unit.size()));
  return CManagedObjectPtr<CTokenMelagData>(static_cast<CTokenMelagData*>(token.Get()));
}

TEST(MelagSeal, TwoDevicesGiveTheGoldenRecordsHoweverTheLinesAreCut) {
  const std::string records = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(
      {.factory = MakeParser<shell::ParserObject<SealFamily>>,
       .fixture = ReadFixture(kFixtures + "fixtures/two_devices.txt"),
       .golden_path = kFixtures + "golden/two_devices.dump",
       .prepare = kelo::parsers::regex::testing::SensorsPreparer(kSensorList),
       .records = 2});
  EXPECT_NE(records.find("property 10 vt 8 = B9\n"), std::string::npos);
}

TEST(MelagSeal, ALineGivesItsCounterSerialSamplesAndLimits) {
  auto line = TokenOf(kLine);
  ASSERT_TRUE(line->IsValid());
  const CProcessValueMap& values = line->Values();
  EXPECT_EQ(stream::TextOf(values.Find(kCounter)), "12");
  EXPECT_EQ(stream::TextOf(values.Find(kSerialNumber)), "A1234");
  EXPECT_EQ(COleDateTime(values.Find(kSealedAt)->date).Format("%Y-%m-%d %H:%M"), "2010-12-24 10:15");
  const std::pair<const char*, ULONG> samples[] = {{kSensors[0].key, 1800}, {kSensors[1].key, 1000},
                                                    {kSensors[2].key, 500}};
  for (const auto& [key, sample] : samples) EXPECT_EQ(line->Samples().Items().at(key), sample);
  const std::pair<DataKey, USHORT> limits[] = {{kTemperatureMin, 170}, {kTemperatureMax, 190}, {kPressureMin, 80},
                                               {kPressureMax, 120},    {kSpeedMin, 40},        {kSpeedMax, 60}};
  for (const auto& [key, limit] : limits) EXPECT_EQ(values.Find(key)->uiVal, limit) << key;
  for (int sensor = 0; sensor < 3; ++sensor) EXPECT_TRUE(line->IsWithinLimits(sensor));
  EXPECT_EQ(line->GetText(), "12;A1234;2010-12-24;10:15;180;100;50;190-170 120-80 60-40;0");

  for (const char* bad : {"12;A1234;2010-12-24;10:15;180;100;50;190-170 120-80 60-40\n", "12;;2010-12-24;10:15;1;1;1;x;0\n",
                          "12;A;2010-12-24;10:15;x;1;1;x;0\n", "\n"}) {
    EXPECT_FALSE(TokenOf(bad)->IsValid()) << bad;
  }
}

TEST(MelagSeal, TheTableShowsEachSealingAndMarksAValueOutsideItsLimits) {
  Sealer sealer;
  sealer.Feed(std::string("x\n") + kLine + "13;A1234;2010-12-24;10:16;200;100;50;190-170 120-80 60-40;0\n");
  sealer.Host().RequestEnd();
  ASSERT_EQ(sealer.Records(), 1u);
  const std::string dump = sealer.Dump(0);
  const std::string header = std::string("Err Compt Temp.(\xB0" "C) Press(N) Vitesse(dm/m) Heure          ") +
                             "Limites                 \n";
  const std::string rows[] = {
      header,
      std::string(header.size() - 1, '-') + "\n",
      "    12          180      100            50 24.12.10 10:15 190-170 120-80 60-40    \n",
      "*   13          200      100            50 24.12.10 10:16 190-170 120-80 60-40    \n",
  };
  for (const std::string& row : rows) EXPECT_NE(dump.find(DumpedText(row)), std::string::npos) << row << dump;
  EXPECT_EQ(sealer.Stage(0), 2u) << "a value outside its limits fails the record";
  EXPECT_EQ(dump.find(DumpedText("A1234;")), std::string::npos) << "the raw lines are not kept";
}

TEST(MelagSeal, WhatClosesARecord) {
  const std::string a = "1;A;2010-12-24;10:15;180;100;50;190-170 120-80 60-40;0\n";
  const std::string b = "2;B;2010-12-24;10:16;180;100;50;190-170 120-80 60-40;0\n";
  struct Case {
    const char* name;
    LONG line_limit;
    std::string lines;
    std::size_t records;
    bool recording;  // the last record still open
  } cases[] = {
      {"another device", 0, a + a + b, 2, true},
      {"the line limit", 3, a + a + a, 1, false},
      {"a line past the line limit", 3, a + a + a + a, 2, true},
      {"no limit", 0, a + a + a + a + a, 1, true},
      {"an invalid line", 0, a + "1;B;2010-12-24\n", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sealer sealer;
    sealer.Settings(c.line_limit);
    sealer.Feed("x\n" + c.lines);
    EXPECT_EQ(sealer.Records(), c.records);
    EXPECT_EQ(sealer.Host().GetLinkState(), c.recording ? kLinkRecording : kLinkConnected);
  }
}

TEST(MelagSeal, ARequestWithTheIntegerOneClosesTheRecord) {
  Sealer sealer;
  sealer.Feed(std::string("x\n") + kLine);
  CComVariant other(2);
  EXPECT_EQ(sealer.Host().Parser()->Request(sealer.Host().Transport(), other, CComVariant(), nullptr), S_OK);
  EXPECT_EQ(sealer.Host().GetLinkState(), kLinkRecording);
  sealer.Host().RequestEnd();
  EXPECT_EQ(sealer.Host().GetLinkState(), kLinkConnected);
  ASSERT_EQ(sealer.Records(), 1u);
  const CKeloStorage data = sealer.Data(0);
  EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kStart)).Format("%Y-%m-%d %H:%M"),
            "2010-12-24 10:15");
  EXPECT_EQ(sealer.Stage(0), 1u);
}

// The idle check every 2 s closes a record once the day's closing time has
// passed; without a closing time the record closes after midnight.
TEST(MelagSeal, TheClosingTimeClosesAnIdleRecord) {
  {
    Sealer sealer;
    const COleDateTime closing = COleDateTime::GetCurrentTime() + COleDateTimeSpan(0, 0, 1, 0);
    sealer.Settings(0, &closing);
    sealer.Feed(std::string("x\n") + kLine);
    sealer.Wait(30000);
    EXPECT_EQ(sealer.Host().GetLinkState(), kLinkRecording);
    sealer.Wait(31000);
    EXPECT_EQ(sealer.Host().GetLinkState(), kLinkConnected);
  }
  {
    Sealer sealer;
    sealer.Settings(0);
    sealer.Feed(std::string("x\n") + kLine);
    sealer.Wait(3 * 3600 * 1000);
    const bool same_day = COleDateTime::GetCurrentTime().GetHour() >= 3;
    EXPECT_EQ(sealer.Host().GetLinkState(), same_day ? kLinkRecording : kLinkConnected);
    sealer.Wait(24ull * 3600 * 1000);
    EXPECT_EQ(sealer.Host().GetLinkState(), kLinkConnected) << "no record stays open past its day";
  }
}

TEST(MelagSeal, BadInputStillGivesARecordAsFarAsTheDataGoes) {
  Sealer sealer;
  std::string input = std::string("x\n") + kLine + "13;A1234;2010-12-24;10" + '\0' + ":16;181;100;50;x;0\n";
  input += std::string(300000, ';') + "\n" + "14;A1234;2010-12-";
  sealer.Feed(input);
  sealer.Host().RequestEnd();
  ASSERT_EQ(sealer.Records(), 1u);
  EXPECT_NE(sealer.Dump(0).find(DumpedText(" 181 ")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::melag_seal
