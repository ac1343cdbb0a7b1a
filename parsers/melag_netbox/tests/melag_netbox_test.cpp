// The network-box files through the parser: the golden record however the
// files are cut, the lines' tokens, which files belong to a cycle, the model
// word's options, the end and the time-out of a cycle.
#include <gtest/gtest.h>

#include <string>

#include "platform/atl/coledatetime.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/melag_netbox/melag_netbox_family.h"
#include "parsers/melag_netbox/token_melag_netbox.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/stream/testing/stream_printout.h"

namespace kelo::parsers::melag_netbox {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::regex::testing::MakeParser;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFixtures = KELO_SOURCE_DIR "/parsers/melag_netbox/tests/";

constexpr kelo::parsers::regex::RegexSensor kSensorList[] = {
    {"Sensor01", kSensors[0].key}, {"Sensor02", kSensors[1].key}, {"Sensor03", kSensors[2].key},
    {"Sensor04", kSensors[3].key}};

using kelo::parsers::stream::testing::DateOf;

class Box : public kelo::parsers::stream::testing::CPrintout<shell::ParserObject<NetBoxFamily>> {
 public:
  explicit Box(LONG model_word = 0) : CPrintout(kSensorList, model_word) {}
};

template <class T>
CManagedObjectPtr<T> TokenOf(const std::string& unit, LONG model_word = 0) {
  CTokenPtr token = Recognise(unit.data(), static_cast<unsigned>(unit.size()), model_word);
  return CManagedObjectPtr<T>(dynamic_cast<T*>(token.Get()));
}

ULONG SampleOf(const CTokenStream& token, int sensor) {
  auto found = token.Samples().Items().find(kSensors[sensor].key);
  return found != token.Samples().Items().end() ? found->second : 0xFFFFFFFF;
}

TEST(MelagNetBox, AShortCycleGivesTheGoldenRecordHoweverItIsCut) {
  const std::string records = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(
      {.factory = MakeParser<shell::ParserObject<NetBoxFamily>>,
       .fixture = ReadFixture(kFixtures + "fixtures/short_cycle.txt"),
       .golden_path = kFixtures + "golden/short_cycle.dump",
       .prepare = kelo::parsers::regex::testing::SensorsPreparer(kSensorList)});
  EXPECT_NE(records.find("vt 8 = Uni B\n"), std::string::npos);
  EXPECT_EQ(records.find("Nope"), std::string::npos) << "the .STA file's lines start no cycle";
}

TEST(MelagNetBox, ACycleCarriesItsIdentityTimesStagesAndResult) {
  Box box;
  box.Feed(ReadFixture(kFixtures + "fixtures/short_cycle.txt"));
  ASSERT_EQ(box.Records(), 1u);
  EXPECT_EQ(box.Host().GetLinkState(), kLinkConnected);
  const CKeloStorage data = box.Data();
  EXPECT_EQ(box.Stage(), 1u) << "code 140 said the parameters were fulfilled";
  EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kStart)).Format("%Y-%m-%d %H:%M:%S"),
            "2010-12-24 10:15:00");
  EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kEnd)).Format("%Y-%m-%d %H:%M:%S"),
            "2010-12-24 10:25:00") << "start plus the longest elapsed time";
  EXPECT_EQ(std::string(format::Read(data, format::process_data::kResult).GetString()),
            "Param\xE8tres du processus remplis");
  const CKeloStorage information = box.Information();
  EXPECT_EQ(std::string(format::Read(information, format::information::kDeviceId).GetString()), "12345");
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 1021u);
}

// The last field before the line feed keeps its last character.
TEST(MelagNetBox, ADataLineGivesItsSamplesPhaseAndElapsedTime) {
  auto data = TokenOf<CTokenMelagData>("> 2;5;00:10:00;1215,5;2,1;1190;45\n");
  ASSERT_TRUE(data);
  EXPECT_EQ(SampleOf(*data, 0), 12155u);
  EXPECT_EQ(SampleOf(*data, 1), 21u);
  EXPECT_EQ(SampleOf(*data, 2), 11900u);
  EXPECT_EQ(SampleOf(*data, 3), 45u);
  EXPECT_EQ(data->Values().Find(kPhaseCode)->ulVal, 5u);
  EXPECT_EQ(kelo::parsers::stream::SampleTime(data->Values().Find(kElapsedTime)->date), 60000u);

  auto two = TokenOf<CTokenMelagData>("> 2;5;00:10:00;1215,5;2,1;1190;45\n", kModelTwoSensors);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->Samples().Items().size(), 2u);
  auto missing = TokenOf<CTokenMelagData>(">1;;;-0,1;x;;\n");
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->Samples().IsEmpty()) << "-1, unreadable and empty fields give no sample";
  EXPECT_EQ(missing->Values().Find(kElapsedTime), nullptr);
}

TEST(MelagNetBox, LinesAreRecognisedByTheirKeywordsAndFirstCharacters) {
  struct Case {
    const char* unit;
    int kind;
    const char* file_name;
  } cases[] = {
      {"KeloFile: /box/k1234-0007.deg\n", kKindFile, "/BOX/K1234.DEG"},
      {"KeloFile:k1234-0007\n", kKindFile, "K1234"},
      {"FILE: k1-2.sta\n", kKindFile, "K1-2.STA"},
      {"Datei FILE:A.GPD\n", kKindFile, "A.GPD"},
      {"Profile: standard\n", kKindText, nullptr},
      {"Checksum CRC: 12\n", kKindEnd, nullptr},
      {"<25 |24.12.2010|\n", kKindInfo, nullptr},
      {"<x25\n", kKindText, nullptr},
      {">12;5\n", kKindData, nullptr},
      {">x\n", kKindText, nullptr},
      {"--et1---et2----eps----etu\n", kKindEnd, nullptr},
      {"<\n", kKindText, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    const std::string unit = c.unit;
    CTokenPtr token = Recognise(unit.data(), static_cast<unsigned>(unit.size()), 0);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->GetKind(), c.kind);
    if (c.file_name != nullptr) {
      const VARIANT* name = token->GetValues()->Find(kName);
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(kelo::parsers::stream::TextOf(name), c.file_name);
    }
  }
}

TEST(MelagNetBox, InfoLinesGiveTheValueOfTheirCode) {
  auto info = TokenOf<CTokenMelagInfo>("<65  |  10:15:30 |x\n");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Values().Find(kInfoCode)->uiVal, 65);
  EXPECT_EQ(COleDateTime(info->Values().Find(kStartTime)->date).Format("%H:%M:%S"), "10:15:30");
  auto unreadable = TokenOf<CTokenMelagInfo>("<35 |twelve|\n");
  ASSERT_TRUE(unreadable);
  EXPECT_EQ(unreadable->Values().Find(kCycleCounter), nullptr);
  auto empty = TokenOf<CTokenMelagInfo>("<15 |  |\n");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Values().Find(kProgramName), nullptr);
}

// A cycle starts with the first info line of a file other than a ".STA"
// file, never without a file line; lines of files with another base name
// leave it alone unless the model byte says every file is the cycle's.
TEST(MelagNetBox, WhichFilesStartAndWriteACycle) {
  struct Case {
    const char* name;
    LONG model_word;
    const char* lines;
    std::size_t records;
    bool ended;
  } cases[] = {
      {"no file line", 0, "<25 |24.12.2010|\n", 0, false},
      {"an STA file", 0, "FILE:K1.STA\n<25 |24.12.2010|\n", 0, false},
      {"a DEM file", 0, "FILE:K1.DEM\n<25 |24.12.2010|\n", 1, false},
      {"another base name", 0, "FILE:K1.DEM\n<25 |24.12.2010|\nFILE:K2.GPD\nCRC: 1\n", 1, false},
      {"the same base name", 0, "FILE:K1.DEM\n<25 |24.12.2010|\nFILE:K1.GPD\nCRC: 1\n", 1, true},
      {"every file the cycle's", kModelOneCycle, "FILE:K1.DEM\n<25 |24.12.2010|\nFILE:K2.GPD\nCRC: 1\n", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box box(c.model_word);
    box.Feed(std::string("first line\n") + c.lines);
    ASSERT_EQ(box.Records(), c.records);
    if (c.records == 0) continue;
    EXPECT_EQ(box.Host().GetLinkState(), c.ended ? kLinkConnected : kLinkRecording);
    if (std::string(c.lines).find("CRC") != std::string::npos) {
      EXPECT_NE(box.Dump().find(DumpedText("CRC: 1")), std::string::npos) << "an end line always reaches the text";
    }
  }
}

// An elapsed time further from the start than the time line holds (497
// days) or before it is as unreadable as none: no sample, where it would
// wrap to an early time.
TEST(MelagNetBox, AnElapsedTimeTheTimeLineCannotHoldPlacesNoSample) {
  Box box;
  box.Feed("FILE:K1.DEM\n<25 |24.12.2010|\n> 1;2;00:01:00;1;1;1;1\n> 1;2;6/1/1901 00:00:00;2;2;2;2\n"
           "> 1;2;12/1/1899 00:00:00;3;3;3;3\n> 1;2;00:02:00;4;4;4;4\n<140 |1|\n");
  ASSERT_EQ(box.Records(), 1u);
  EXPECT_EQ(box.SampleSeconds(), (std::vector<ULONG>{60, 120}));
  EXPECT_EQ(box.Samples("Sensor01"), (std::vector<LONG>{10, 40}));
}

TEST(MelagNetBox, StagesFollowThePhaseCodesAndNeverComeFromATwoSensorBox) {
  const std::string lines = "FILE:K1.DEM\n<25 |24.12.2010|\n> 1;2;00:01:00;1;1;1;1\n> 1;31;00:02:00;1;1;1;1\n"
                            "> 1;9;00:03:00;1;1;1;1\n";
  for (LONG model_word : {LONG{0}, LONG{kModelTwoSensors}}) {
    SCOPED_TRACE(model_word);
    Box box(model_word);
    box.Feed(lines);
    ASSERT_EQ(box.Records(), 1u);
    EXPECT_EQ(box.Stage(), model_word == 0 ? 6u : 3u);
  }
}

TEST(MelagNetBox, TheModelWordDecidesWhichTextsAreKeptAndHowTheyAreRead) {
  struct Case {
    LONG model_word;
    const char* file;
    const char* kept;  // as dumped, or null when the text is dropped
  } cases[] = {
      {0, "K1.GPD", "Pr\xC3\xBC" "fung"},
      {kModelTextByExtension, "K1.GPD", nullptr},
      {kModelTextByExtension, "K1.DEM", "Pr\xC3\xBC" "fung"},
      {kModelTextByExtension | kModelUtf8Text, "K1.DEM", "Pr\xFC" "fung"},
      {kModelUtf8Text, "K1.GPD", "Pr\xFC" "fung"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model_word);
    Box box(c.model_word);
    box.Feed(std::string("FILE:K1.DEM\n<25 |24.12.2010|\nFILE:") + c.file + "\nPr\xC3\xBC" "fung\n");
    ASSERT_EQ(box.Records(), 1u);
    const std::string dump = box.Dump();
    if (c.kept == nullptr) {
      EXPECT_EQ(dump.find(DumpedText("fung")), std::string::npos);
    } else {
      EXPECT_NE(dump.find(DumpedText(c.kept)), std::string::npos) << dump;
    }
  }
}

// Silence cancels a cycle after a minute, after a day with the long-cycle
// models; the time-out writes the start and end it knows.
TEST(MelagNetBox, SilenceCancelsTheCycleAfterTheModelsTimeOut) {
  struct Case {
    LONG model_word;
    ULONGLONG timeout_ms;
  } cases[] = {{0, 60000}, {kModelLongCycles, 86400000}, {kModelLongCyclesBit, 86400000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model_word);
    Box box(c.model_word);
    box.Feed("FILE:K1.DEM\n<25 |24.12.2010|\n<65 |10:15:00|\n> 1;2;00:05:00;1;1;1;1\n<140 |1|\n");
    ASSERT_EQ(box.Records(), 1u);
    box.Host().Clock().Advance(c.timeout_ms - 1000);
    box.Host().Tick();
    EXPECT_EQ(box.Host().GetLinkState(), kLinkRecording);
    box.Host().Clock().Advance(2000);
    box.Host().Tick();
    EXPECT_EQ(box.Host().GetLinkState(), kLinkConnected);
    EXPECT_EQ(box.Stage(), 2u) << "a cycle the time-out ends is cancelled";
    const CKeloStorage data = box.Data();
    EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kEnd)).Format("%Y-%m-%d %H:%M:%S"),
              "2010-12-24 10:20:00");
  }
}

// A time line before the date line writes no start of 1899: the start is
// written once both are known.
TEST(MelagNetBox, TheStartIsWrittenOnceItsDateAndTimeAreKnown) {
  Box box;
  box.Feed("FILE:K1.DEM\n<65 |10:15:00|\n<25 |24.12.2010|\nCRC: 1\n");
  ASSERT_EQ(box.Records(), 1u);
  const CKeloStorage data = box.Data();
  EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kStart)).Format("%Y-%m-%d %H:%M:%S"),
            "2010-12-24 10:15:00");
}

// Cut-off lines, NUL bytes and an endless line: the record holds what the
// lines gave, and the buffer stays bounded.
TEST(MelagNetBox, BadInputStillGivesARecordAsFarAsTheDataGoes) {
  Box box;
  std::string input = std::string("FILE:K1.DEM\n<25 |24.12.2010|\n<6") + '\0' + "5 |10:15:00|\n<15 |Uni|\n";
  input += std::string(300000, 'x') + "\n";
  input += "> 1;2;00:05:00;1010,5;1,1;1000;40\n> 1;2;00:0";
  box.Feed(input);
  ASSERT_EQ(box.Records(), 1u);
  box.Host().Clock().Advance(60001);
  box.Host().Tick();
  EXPECT_EQ(box.Host().GetLinkState(), kLinkConnected);
  const CKeloStorage data = box.Data();
  EXPECT_EQ(std::string(format::Read(data, format::process_data::kProgramName).GetString()), "Uni");
  EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kStart)).Format("%H:%M:%S"), "10:15:00");
}

TEST(MelagNetBox, AnA0ValueIsWrittenOnlyIntoAnEntryTheRecordHas) {
  for (bool has_entry : {false, true}) {
    SCOPED_TRACE(has_entry);
    CTestHost host;
    auto sensors = kelo::parsers::regex::testing::SensorsPreparer(kSensorList);
    host.SetRecordPreparer([&](const CKeloStorage& device) {
      sensors(device);
      if (!has_entry) return;
      CKeloStorage values = device.CreateStorage("0202.CalculatedValues");
      values.SetClass("{FDAC77BE-1A8A-4D03-99F5-FA0129B2C453}");
      // As the device module makes it: the value's text and its number.
      CKeloStorage entry = values.CreateStorage("CalculatedValue01");
      entry.SetClass("{FF3CEAED-759C-4B1A-83D8-1FB15AC88864}");
      entry.CreateProperty(3).SetValueString("", false, true);
      entry.CreateProperty(4102).SetValueDouble(0, VT_R8, false, true);
    });
    CComPtr<IParser> parser = MakeParser<shell::ParserObject<NetBoxFamily>>();
    ASSERT_EQ(host.Attach(parser.Get()), S_OK);
    host.Feed("FILE:K1.DEM\n<25 |24.12.2010|\n<158 |1234|\n");
    ASSERT_EQ(host.Records().size(), 1u);
    const std::string dump = kelo::parsers::testing::DumpStorage(host.Records()[0]);
    EXPECT_EQ(dump.find("property 3 vt 8 = 1234\n") != std::string::npos, has_entry) << dump;
    EXPECT_EQ(dump.find("CalculatedValue01") != std::string::npos, has_entry) << "nothing is created";
    EXPECT_EQ(dump.find("property 4102 vt 5 = 1234\n") != std::string::npos, has_entry);
    host.Detach();
  }
}

}  // namespace
}  // namespace kelo::parsers::melag_netbox
