// A whole Edge printout through the parser: the record against its golden
// dump, the same record however the printout is cut into receptions, and
// the record file read back through the store model.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "corelib/storage_client/kelo_property.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/record_layout.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/tuttnauer_edge/tests/edge_host.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_sensors.h"
#include "store/kelo_store_stages.h"

namespace kelo::parsers::edge::testing {
namespace {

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
  for (std::size_t split = 1; split < printout.size(); ++split) {
    ASSERT_EQ(ReplayEdge(printout, split), whole) << "split at " << split;
  }
}

TEST(EdgeRecordTest, RecordFileReadsBackThroughTheStore) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelo-edge-record";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  CEdgeHost host(folder.string());
  ASSERT_EQ(host.Attach(MakeEdgeParser().Get()), S_OK);
  host.Feed(Printout());
  host.Detach();
  ASSERT_EQ(host.RecordFiles().size(), 1u);
  EXPECT_EQ(host.GetLinkState(), kelo::parsers::kLinkConnected);

  host.ReleaseRecords();
  CKeloStorage file = CKeloStorage::OpenFile(host.RecordFiles()[0].c_str(), smfMultiReader);
  ASSERT_TRUE(file.IsValid());
  CKeloStoreRecord record(file);
  CManagedObjectPtr<CKeloStoreDevice> device = record.GetDevice();
  ASSERT_TRUE(device);
  CManagedObjectPtr<CKeloStoreProcessData> data = device->GetProcessData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetProgramName(), "134C Unwrapped");
  EXPECT_EQ(data->GetStartDateTime().Format("%Y-%m-%d %H:%M:%S"), "2024-03-21 10:15:00");
  EXPECT_EQ(data->GetEndDateTime().Format("%Y-%m-%d %H:%M:%S"), "2024-03-21 10:31:00");

  CManagedObjectPtr<CKeloStoreSensors> sensors = device->GetSensors();
  ASSERT_TRUE(sensors);
  EXPECT_EQ(sensors->GetCount(true), 2);
  CManagedObjectPtr<CKeloStoreSensor> pressure = sensors->GetSensorByName("Sensor02");
  CManagedObjectPtr<CKeloStoreSensor> temperature = sensors->GetSensorByName("Sensor01");
  ASSERT_TRUE(pressure && temperature);
  EXPECT_DOUBLE_EQ(pressure->GetSample(5, true), 210.3);
  EXPECT_DOUBLE_EQ(temperature->GetSample(5, true), 121.4);
  EXPECT_EQ(sensors->GetElapsed(5, true), 310u);  // 00:05:10 on the time line
  EXPECT_FALSE(sensors->GetSensorByName("Sensor03"));
  EXPECT_FALSE(sensors->GetSensorByName("Sensor04"));

  CManagedObjectPtr<CKeloStoreStages> stages = device->GetStages();
  ASSERT_TRUE(stages);
  // Vacuum, Steam, Vacuum, Steam, Heating, Sterilization, Drying, completed.
  ASSERT_EQ(stages->GetCount(true), 8u);
  const ULONG codes[] = {4, 5, 4, 5, 6, 7, 8, 1};
  for (ULONG i = 0; i < 8; ++i) EXPECT_EQ(stages->GetStage(i)->GetCode(), codes[i]) << i;
  EXPECT_EQ(data->GetStageFormat(),
            "Unknown\nCycle completed\nCancelled\nRecording\nVacuum\nSteam\nHeating\nSterilization\nDrying\nUnknown");
  file = CKeloStorage();

  // The device's own storage: counters and the program's mean run time.
  CKeloStorage counters = host.Device().GetStorage(layout::ClassOf(layout::RecordSection::Counters));
  EXPECT_EQ(counters.GetStorage(layout::kCounterCycles).GetProperty(layout::kCounterValue).GetValueULong(), 1234u);
  EXPECT_NEAR(counters.GetStorage(layout::kCounterTotalRunTime).GetProperty(layout::kCounterValue).GetValueDouble(),
              16.0 / 1440.0, 1e-9);
  CKeloStorage runtimes = host.Database().GetStorage(layout::RuntimesClass());
  CKeloStorage program = runtimes.GetStorage(kDeviceGuid).GetStorage("134CUnwrapped");
  EXPECT_NEAR(program.GetProperty(layout::kRuntimeMean).GetValueDouble(), 16.0 / 1440.0, 1e-9)
      << kelo::parsers::testing::DumpStorage(host.Database());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kelo::parsers::edge::testing
