// A whole Edge printout through the parser: the record against its golden
// dump, the same record however the printout is cut into receptions, the
// record file read back through the store model, and a record that refuses
// some of the writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/corelib/storage_client/kelo_property.h"
#include "record_format/counters.h"
#include "record_format/process_data.h"
#include "record_format/runtimes.h"
#include "record_format/sensors.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/tuttnauer_edge/tests/edge_host.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_report.h"
#include "store/kelo_store_sensors.h"
#include "store/kelo_store_stages.h"

using kelo::store::kMissingSample;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreReport;
using kelo::store::CKeloStoreSensor;
using kelo::store::CKeloStoreSensors;
using kelo::store::CKeloStoreStage;
using kelo::store::CKeloStoreStages;
using kelo::store::CKeloStoreStatistic;
using kelo::store::CKeloStoreStatistics;

namespace kelo::parsers::edge::testing {

using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/tuttnauer_edge/tests/";

std::string Printout() { return ReadFixture(kFolder + "fixtures/edge_cycle.txt"); }

TEST(EdgeRecordTest, PrintoutGivesTheGoldenRecordHoweverItIsCut) {
  std::string printout = Printout();
  ASSERT_FALSE(printout.empty());
  std::vector<std::string> whole = ReplayEdge(printout, kWhole);
  ASSERT_EQ(whole.size(), 1u);
  std::string goldenPath = kFolder + "golden/edge_cycle.dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(goldenPath, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], ReadFixture(goldenPath));

  EXPECT_EQ(ReplayEdge(printout, kByteByByte), whole) << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositions(printout)) {
    ASSERT_EQ(ReplayEdge(printout, split), whole) << "split at " << split;
  }
}

// A folder of this test for its record files, removed with it.
class EdgeRecordFileTest : public ::testing::Test {
 protected:
  // The record file of one printout, opened again through the store model.
  CManagedObjectPtr<CKeloStoreRecord> RecordOf(CEdgeHost& host) {
    EXPECT_EQ(host.Attach(MakeEdgeParser().Get()), S_OK);
    host.Feed(Printout());
    host.Detach();
    EXPECT_EQ(host.RecordFiles().size(), 1u);
    host.ReleaseRecords();
    if (host.RecordFiles().empty()) return nullptr;
    return new CKeloStoreRecord(CKeloStorage::OpenFile(host.RecordFiles()[0].c_str(), smfMultiReader));
  }

  kelo::parsers::testing::CTestFolder folder_{"kelo-edge-record"};
};

// Everything the parser framework wrote, read back field by field through
// the store model, against the printout.
TEST_F(EdgeRecordFileTest, TheStoreModelReadsWhatTheParserWroteFieldByField) {
  CEdgeHost host(folder_.Path().string());
  CManagedObjectPtr<CKeloStoreRecord> record = RecordOf(host);
  ASSERT_TRUE(record && record->HasNode());
  EXPECT_EQ(host.GetLinkState(), kelo::parsers::kLinkConnected);
  CManagedObjectPtr<CKeloStoreDevice> device = record->GetDevice();
  ASSERT_TRUE(device);

  CManagedObjectPtr<CKeloStoreDeviceInformation> information = device->GetDeviceInformation(false, false);
  ASSERT_TRUE(information);
  EXPECT_EQ(information->GetState(), CKeloStoreDeviceInformation::STATE_CONNECTED);
  EXPECT_EQ(information->GetDeviceId(), "5200117");
  EXPECT_EQ(information->GetCycleCounter(), "1234");

  CManagedObjectPtr<CKeloStoreProcessData> data = device->GetProcessData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetStartDateTime().Format("%Y-%m-%d %H:%M:%S"), "2024-03-21 10:15:00");
  EXPECT_EQ(data->GetEndDateTime().Format("%Y-%m-%d %H:%M:%S"), "2024-03-21 10:31:00");
  const CString names = data->GetStageFormat();
  EXPECT_EQ(names,
            "Unknown\nCycle completed\nCancelled\nRecording\nVacuum\nSteam\nVacuum\nSteam\nHeating\nSterilization\n"
            "Drying\nUnknown");
  ULONG stage = format::Read(data->GetStorage(), format::process_data::kStage);
  EXPECT_EQ(CKeloStoreStage::FormatLine(static_cast<LONG>(stage), names), "Cycle completed");
  EXPECT_EQ(data->GetChargeNumber(), "");
  EXPECT_EQ(data->GetProgramName(), "134C Unwrapped");
  EXPECT_EQ(format::Read(data->GetStorage(), format::process_data::kResult), "Cycle Successful");
  EXPECT_NEAR(static_cast<double>(format::Read(data->GetStorage(), format::process_data::kDuration)) * 1440.0, 16.0,
              1e-6);

  // The curves: one row of the printout per sample, at its time.
  struct Row {
    ULONG seconds;
    const char* pressure;
    const char* temperature;
  };
  const Row rows[] = {{0, "101.3", "25.0"},   {90, "10.2", "60.5"},   {150, "150.8", "98.0"},
                      {210, "10.4", "70.1"},  {270, "200.6", "110.2"}, {310, "210.3", "121.4"},
                      {420, "304.0", "134.1"}, {630, "305.1", "134.5"}, {900, "20.5", "90.0"}};
  CManagedObjectPtr<CKeloStoreSensors> sensors = device->GetSensors();
  ASSERT_TRUE(sensors);
  EXPECT_EQ(sensors->GetCount(true), 2);
  CManagedObjectPtr<CKeloStoreSensor> temperature = sensors->GetSensorByName("Sensor01");
  CManagedObjectPtr<CKeloStoreSensor> pressure = sensors->GetSensorByName("Sensor02");
  ASSERT_TRUE(pressure && temperature);
  EXPECT_FALSE(sensors->GetSensorByName("Sensor03"));
  EXPECT_FALSE(sensors->GetSensorByName("Sensor04"));
  EXPECT_EQ(temperature->GetDisplayName(false), "Chamber temperature");
  EXPECT_EQ(pressure->GetDisplayName(false), "Chamber pressure");
  for (CKeloStoreSensor* sensor : {temperature.Get(), pressure.Get()}) {
    EXPECT_EQ(sensor->GetSampleSize(false), 4);
    EXPECT_DOUBLE_EQ(sensor->GetFactor(false), 0.1);
    EXPECT_DOUBLE_EQ(sensor->GetOffset(false), 0.0);
    EXPECT_EQ(sensor->GetChannelClassId(false), "{7B7A5953-53FF-4547-AFE9-8E799370AC24}");
  }
  EXPECT_EQ(pressure->GetUnitIndex(false), 1);
  for (ULONG i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(sensors->GetElapsed(i, false), rows[i].seconds) << i;
    EXPECT_EQ(pressure->FormatSample(i, false), rows[i].pressure) << i;
    EXPECT_EQ(temperature->FormatSample(i, false), rows[i].temperature) << i;
  }
  EXPECT_EQ(pressure->GetSample(std::size(rows), false), kMissingSample);

  // Vacuum, Steam, Vacuum, Steam, Heating, Sterilization, Drying, completed:
  // a stage name is compared with the one learnt last only, so a name that
  // comes back after another is learnt again under a code of its own.
  struct StageRow {
    ULONG code;
    ULONG first_sample;
    const char* name;
  };
  const StageRow stage_rows[] = {{4, 1, "Vacuum"},  {5, 2, "Steam"},   {6, 3, "Vacuum"},
                                 {7, 4, "Steam"},   {8, 5, "Heating"}, {9, 6, "Sterilization"},
                                 {10, 8, "Drying"}, {1, 8, "Cycle completed"}};
  CManagedObjectPtr<CKeloStoreStages> stages = device->GetStages();
  ASSERT_TRUE(stages);
  ASSERT_EQ(stages->GetCount(true), std::size(stage_rows));
  for (ULONG i = 0; i < std::size(stage_rows); ++i) {
    CManagedObjectPtr<CKeloStoreStage> stage = stages->GetStage(i);
    ASSERT_TRUE(stage) << i;
    EXPECT_EQ(stage->GetCode(), stage_rows[i].code) << i;
    EXPECT_EQ(stage->GetStartIndex(), stage_rows[i].first_sample) << i;
    EXPECT_EQ(stage->GetText(names), stage_rows[i].name) << i;
  }

  // One row per stage with samples, one column per sensor.
  struct StatisticRow {
    ULONG code;
    const char* lowest[2];
    const char* highest[2];
    ULONG seconds;
  };
  const StatisticRow statistic_rows[] = {
      {4, {"60.5", "10.2"}, {"60.5", "10.2"}, 60},      {5, {"98.0", "150.8"}, {"98.0", "150.8"}, 60},
      {6, {"70.1", "10.4"}, {"70.1", "10.4"}, 60},      {7, {"110.2", "200.6"}, {"110.2", "200.6"}, 40},
      {8, {"121.4", "210.3"}, {"121.4", "210.3"}, 110}, {9, {"134.1", "304.0"}, {"134.5", "305.1"}, 480},
      // The last stage's one line: its time is that of the stage's start.
      {10, {"90.0", "20.5"}, {"90.0", "20.5"}, 0},
  };
  CManagedObjectPtr<CKeloStoreStatistics> statistics = device->GetStatistics();
  ASSERT_TRUE(statistics);
  ASSERT_EQ(statistics->GetRowCount(2), std::size(statistic_rows));
  CKeloStoreSensor* columns[] = {temperature.Get(), pressure.Get()};
  for (ULONG row = 0; row < std::size(statistic_rows); ++row) {
    for (ULONG column = 0; column < 2; ++column) {
      CManagedObjectPtr<CKeloStoreStatistic> statistic = statistics->GetStatisticAt(row, 2, column);
      ASSERT_TRUE(statistic) << row << " " << column;
      EXPECT_EQ(statistic->GetSensorName(), column == 0 ? "Sensor01" : "Sensor02");
      EXPECT_EQ(statistic->GetStageCode(), statistic_rows[row].code) << row;
      CKeloStoreSensor* sensor = columns[column];
      EXPECT_EQ(sensor->FormatRaw(statistic->GetMinimum(), false), statistic_rows[row].lowest[column])
          << row << " " << column;
      EXPECT_EQ(sensor->FormatRaw(statistic->GetMaximum(), false), statistic_rows[row].highest[column])
          << row << " " << column;
      EXPECT_EQ(statistic->GetDuration().GetTotalSeconds(), statistic_rows[row].seconds) << row;
    }
  }

  // The device's text output, kept with the record.
  CManagedObjectPtr<CKeloStoreReport> report = device->GetReport();
  ASSERT_TRUE(report);
  CString text;
  ASSERT_TRUE(report->GetText(text, 0));
  EXPECT_NE(std::string(text.GetString()).find("Heating   00:05:10  210.3  121.4\n"), std::string::npos) << text;
  record = nullptr;

  // The device's own storage: counters and the program's mean run time.
  CKeloStorage counters = host.Device().GetStorage(format::SectionClass(format::counters::kSection));
  EXPECT_EQ(format::Read(counters.GetStorage(format::counters::kCycles), format::counters::kValue).ulVal, 1234u);
  CComVariant total = format::Read(counters.GetStorage(format::counters::kTotalRunTime), format::counters::kValue);
  EXPECT_EQ(total.vt, VT_R8);
  EXPECT_NEAR(total.dblVal, 16.0 / 1440.0, 1e-9);
  CKeloStorage runtimes = host.Database().GetStorage(format::SectionClass(format::runtimes::kSection));
  CKeloStorage program = runtimes.GetStorage(kDeviceGuid).GetStorage("134CUnwrapped");
  EXPECT_NEAR(static_cast<double>(format::Read(program, format::runtimes::kMeanDuration)), 16.0 / 1440.0, 1e-9)
      << kelo::parsers::testing::DumpStorage(host.Database());
}

// A record whose copy of the device refuses the samples of one sensor (its
// samples stream cannot be made beside a node of the same name): the other
// sensor keeps its samples, and the record does not claim a completed cycle
// although the device reported one, nor does it count in the run times.
TEST_F(EdgeRecordFileTest, ARecordThatLostSamplesEndsAsCancelled) {
  CEdgeHost host(folder_.Path().string());
  host.SetRecordPreparer([](const CKeloStorage& device) {
    device.GetStorage(format::SectionClass(format::sensors::kSection)).GetStorage("Sensor01").CreateStorage("Sensor01");
  });
  CManagedObjectPtr<CKeloStoreRecord> record = RecordOf(host);
  ASSERT_TRUE(record && record->HasNode());
  CManagedObjectPtr<CKeloStoreDevice> device = record->GetDevice();
  ASSERT_TRUE(device);
  CManagedObjectPtr<CKeloStoreSensors> sensors = device->GetSensors();
  ASSERT_TRUE(sensors);
  EXPECT_EQ(sensors->GetSensorByName("Sensor01")->GetSample(0, false), kMissingSample);
  EXPECT_EQ(sensors->GetSensorByName("Sensor02")->FormatSample(8, false), "20.5");

  CManagedObjectPtr<CKeloStoreProcessData> data = device->GetProcessData();
  ASSERT_TRUE(data);
  EXPECT_EQ(format::Read(data->GetStorage(), format::process_data::kStage), format::process_data::kStageCancelled);
  CManagedObjectPtr<CKeloStoreStages> stages = device->GetStages();
  ASSERT_TRUE(stages && stages->GetCount(true) > 0);
  EXPECT_EQ(stages->GetStage(stages->GetCount(false) - 1)->GetCode(), format::process_data::kStageCancelled);
  EXPECT_EQ(format::Read(data->GetStorage(), format::process_data::kResult), "Cycle Successful")
      << "what the device reported stays";
  record = nullptr;

  CKeloStorage runtimes = host.Database().GetStorage(format::SectionClass(format::runtimes::kSection));
  EXPECT_FALSE(runtimes.GetStorage(kDeviceGuid).GetStorage("134CUnwrapped").IsValid());
}

}  // namespace
}  // namespace kelo::parsers::edge::testing
