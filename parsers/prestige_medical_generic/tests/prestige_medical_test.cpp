// The Prestige Medical text on the test host: the golden record of a cycle
// however the text is cut, the name and event lines compared exactly, the
// measurement lines, the result and the time-out under a frozen clock.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engines/export/export_interfaces.h"
#include "platform/com/class_factory.h"
#include "store/kelo_store_channel.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_sensors.h"

#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_statistics.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/prestige_medical_generic/prestige_medical_generic_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/prestige_medical_generic/token_pm.h"
#include "parsers/stream/testing/parser_on_host.h"

using kelo::store::CKeloStoreChannel;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreSensor;
using kelo::store::CKeloStoreSensors;

using kelo::exports::IExport;

namespace kelo::parsers::prestige {

using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::regex::RegexSensor;
using kelo::parsers::testing::StageStatistic;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;

const std::string kTests = KELO_SOURCE_DIR "/parsers/prestige_medical_generic/tests/";
constexpr RegexSensor kSensors[] = {{"Sensor01", kSensor01}, {"Sensor02", kSensor02}};

CComPtr<IParser> Make() { return kelo::parsers::regex::testing::MakeParser<shell::ParserObject<PmGenericFamily>>(); }

GoldenCase Cycle() {
  return kelo::parsers::stream::testing::GoldenPrintout(Make, kTests, "cycle", SensorsPreparer(kSensors));
}

class Steriliser : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  Steriliser() : CParserOnHost(Make(), SensorsPreparer(kSensors)) {}
};

constexpr const char* kSerial = "Serial No: PM-1\n";

TEST(PrestigeMedical, ACycleGivesTheGoldenRecordHoweverTheTextIsCut) {
  kelo::parsers::regex::testing::ExpectGoldenHoweverCut(Cycle());
}

TEST(PrestigeMedical, NulBytesAnEndlessLineAndARepeatedHeaderLeaveTheRecord) {
  kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords(Cycle());
  kelo::parsers::regex::testing::ExpectRepeatedHeaderLeavesTheRecords(Cycle());
}

TEST(PrestigeMedical, APrintoutCutOffEndsCancelledWithWhatCame) {
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(Cycle(), 20001);
}

// Only "PASSED", in any case and alone, completes the cycle.
TEST(PrestigeMedical, TheResultLineDecidesHowTheCycleEnds) {
  struct Case {
    const char* lines;
    ULONG stage;
  } cases[] = {
      {"Cycle: Passed\nCycle End\n", 1},
      {"Cycle: PASSED OK\nCycle End\n", 2},
      {"Cycle End\n", 2},
      {"Cycle: PASSED\nLeak Test: OK\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Steriliser pm;
    pm.Feed(std::string(kSerial) + c.lines);
    ASSERT_EQ(pm.Records(), 1u);
    EXPECT_EQ(pm.LinkState(), kLinkConnected);
    EXPECT_EQ(pm.Stage(), c.stage);
  }
}

// Names compare exactly with the start of a line, after the filter has
// folded runs of blanks: such lines are rubbish and change nothing.
TEST(PrestigeMedical, LinesThatMatchNoNameExactlyChangeNothing) {
  for (const char* line : {"cycle end\n", "Hold  time: 10\n", ">012\n", " Cycle End\n"}) {
    SCOPED_TRACE(line);
    Steriliser pm;
    pm.Feed(std::string(kSerial) + line);
    EXPECT_EQ(pm.LinkState(), kLinkRecording);
    EXPECT_EQ(pm.Stage(), 3u);
    EXPECT_TRUE(pm.Samples("Sensor01").empty());
  }
}

// Decimal fields up to the first character that is not a digit; a field
// that holds no number or reads -1 gives no sample of its sensor.
TEST(PrestigeMedical, MeasurementLinesGiveTwoSamples) {
  struct Case {
    std::string line;
    std::map<std::string, ULONG> samples;
  } cases[] = {
      {">0121,2090\n", {{kSensor01, 121}, {kSensor02, 2090}}},
      {">0121,2090mbar\n", {{kSensor01, 121}, {kSensor02, 2090}}},
      {">0121,-1\n", {{kSensor01, 121}}},
      {">0121,abc\n", {{kSensor01, 121}}},
      {">0121,99999999999\n", {{kSensor01, 121}}},
      {">0121\n", {{kSensor01, 121}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTokenPtr token = RecognisePm(c.line.data(), static_cast<unsigned>(c.line.size()));
    ASSERT_TRUE(token && token->GetKind() == kPmData);
    EXPECT_EQ(static_cast<CTokenPmData*>(token.Get())->Samples().Items(), c.samples);
  }
  Steriliser pm;
  pm.Feed(std::string(kSerial) + ">0121,2090\n");
  EXPECT_EQ(pm.Stage(), 4u) << "the first measurement: program running";
  EXPECT_EQ(pm.Samples("Sensor01"), std::vector<LONG>{121});
  EXPECT_EQ(pm.Samples("Sensor02"), std::vector<LONG>{2090});
}

// A stage has a line of its own ahead of its readings: its statistics are
// the readings from its line to the next stage's, as the record file gives
// them back; a stage without readings has none.
TEST(PrestigeMedical, EachStageHasTheStatisticsOfTheReadingsAfterItsLine) {
  kelo::parsers::testing::CTestFolder folder("kelo-prestige-stages");
  Steriliser pm;
  pm.Host().SetRecordFolder(folder.Path().string());
  pm.Feed(std::string(kSerial) +
          "Air Leak Test\n>0121,1010\n>0134,2050\nSterilise Start\n>0135,3100\nCycle: PASSED\nCycle End\n");
  ASSERT_EQ(pm.Host().RecordFiles().size(), 1u);
  pm.Host().ReleaseRecords();
  const std::vector<StageStatistic> expected = {
      {5, "Sensor01", 121, 134}, {5, "Sensor02", 1010, 2050}, {6, "Sensor01", 135, 135}, {6, "Sensor02", 3100, 3100}};
  EXPECT_EQ(kelo::parsers::testing::StatisticsOfRecordFile(pm.Host().RecordFiles()[0]), expected);
}

// The cells of a CSV file, line by line: split at ";", each without its
// quotes (no cell here holds a ";" or a quote of its own).
std::vector<std::vector<std::string>> CsvOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::stringstream cut(line);
    for (std::string cell; std::getline(cut, cell, ';');) {
      if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
      cells.push_back(cell);
    }
    if (!line.empty() && line.back() == ';') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

// A measurement line that leaves the pressure out: the record file holds no
// value of that sensor at that time, and every reader shows a blank there
// (the store model, the sensor channel of the printouts and the chart, the
// CSV export); the statistics come from the values there are, and the other
// sensor keeps all of its values.
TEST(PrestigeMedical, AReadingLeftOutIsNoValueInTheRecordAndBlankWhereItIsShown) {
  kelo::parsers::testing::CTestFolder folder("kelo-prestige-gaps");
  Steriliser pm;
  pm.Host().SetRecordFolder(folder.Path().string());
  pm.Feed(std::string(kSerial) + ">0121,1010\n>0125\n>0130,1030\nCycle: PASSED\nCycle End\n");
  ASSERT_EQ(pm.Host().RecordFiles().size(), 1u);
  pm.Host().ReleaseRecords();
  const std::string file = pm.Host().RecordFiles()[0];
  const std::vector<StageStatistic> expected = {{4, "Sensor01", 121, 130}, {4, "Sensor02", 1010, 1030}};
  EXPECT_EQ(kelo::parsers::testing::StatisticsOfRecordFile(file), expected);

  CKeloStorage root = CKeloStorage::OpenFile(file.c_str(), smfMultiReader);
  CManagedObjectPtr<CKeloStoreRecord> record(new CKeloStoreRecord(root));
  CManagedObjectPtr<CKeloStoreDevice> device = record->GetDevice();
  ASSERT_TRUE(device);
  CManagedObjectPtr<CKeloStoreSensors> sensors = device->GetSensors();
  ASSERT_TRUE(sensors);
  CManagedObjectPtr<CKeloStoreSensor> temperature = sensors->GetSensorByName("Sensor01");
  CManagedObjectPtr<CKeloStoreSensor> pressure = sensors->GetSensorByName("Sensor02");
  ASSERT_TRUE(temperature && pressure);
  EXPECT_EQ(temperature->GetSample(1, false), 125.0);
  EXPECT_EQ(pressure->GetSample(0, false), 1010.0);
  EXPECT_EQ(pressure->GetSample(1, false), kelo::record_format::sensor::kMissingSample);
  EXPECT_EQ(pressure->FormatSample(1, false), "");
  EXPECT_EQ(pressure->GetSample(2, false), 1030.0);

  CManagedObjectPtr<CKeloStoreChannel> channel = pressure->GetChannel();
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->GetCount(), 3u);
  EXPECT_EQ(channel->GetValueText(1, false), "");
  EXPECT_FALSE(channel->GetTimeText(1, false).IsEmpty()) << "the row is there, without a value";
  EXPECT_FALSE(channel->GetValueText(2, false).IsEmpty());

  CLSID text_export{};
  ASSERT_EQ(CLSIDFromProgID(kelo::exports::kProgIdExportText, &text_export), S_OK);
  CComPtr<IExport> exporter;
  ASSERT_EQ(kelo::com::CreateInstance(text_export, exporter), S_OK);
  const std::filesystem::path csv = folder.Path() / "samples.csv";
  CKeloStorage job = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(job.CreateProperty(4711).SetValueString(csv.string().c_str(), false, true));
  ASSERT_EQ(exporter->Export(job.GetDispatch(), nullptr, root.GetDispatch()), S_OK);
  const std::vector<std::vector<std::string>> rows = CsvOf(csv);
  ASSERT_EQ(rows.size(), 4u);  // the heading and three rows
  for (const auto& row : rows) ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(rows[2][2], "") << "no pressure at the second time";
  EXPECT_FALSE(rows[2][1].empty()) << "the temperature is there";
  EXPECT_FALSE(rows[3][2].empty());
}

TEST(PrestigeMedical, TheSystemLeakTestNamesItsProgram) {
  Steriliser pm;
  pm.Feed("System Leak Test\n>0100,900\nLeak Test: OK\n");
  ASSERT_EQ(pm.Records(), 1u);
  EXPECT_EQ(pm.Text(format::process_data::kProgramName), "Test de l\xB4\xE9tanch\xE9it\xE9 du Syst\xE8me");
  EXPECT_EQ(pm.LinkState(), kLinkConnected);
}

// An empty serial or cycle number writes nothing, not a counter of 0.
TEST(PrestigeMedical, NameLinesWriteTheIdentity) {
  Steriliser pm;
  pm.Feed("Serial No:\nCycle No:\n");
  ASSERT_EQ(pm.Records(), 1u);
  EXPECT_EQ(pm.Text(format::information::kDeviceId, Section::Information), "");
  EXPECT_EQ(pm.Dump().find("property 12 "), std::string::npos);
  pm.Feed("Serial No: PM-7\nCycle No: 0457\n");
  EXPECT_EQ(pm.Text(format::information::kDeviceId, Section::Information), "PM-7");
  EXPECT_EQ(format::Read(pm.Section(Section::Information), format::information::kCycleCounter), 457u);
}

TEST(PrestigeMedical, ACycleEndsCancelledAfterTwentySecondsWithoutALine) {
  Steriliser pm;
  pm.Feed(std::string(kSerial) + "Cycle: PASSED\n");
  pm.Wait(19000);
  EXPECT_EQ(pm.LinkState(), kLinkRecording);
  pm.Wait(1001);
  EXPECT_EQ(pm.LinkState(), kLinkConnected);
  EXPECT_EQ(pm.Stage(), 2u);
}

}  // namespace
}  // namespace kelo::parsers::prestige
