// A record's measurement sections written as the parser framework writes
// them (counters and modules through their stores), committed, reopened
// from disk read-only and read back through the stores; and a record of
// unsound content read as far as it is sound without a write.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "record_format/stages.h"
#include "store/kelo_store_calculated_values.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_modules.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_sensors.h"
#include "store/kelo_store_stages.h"
#include "store/tests/measurement_fixture.h"
#include "store/tests/measurement_store_manager.h"

namespace kelo::store::test {

using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

ULONG Bits(LONG raw) { return static_cast<ULONG>(raw); }

void AddEntry(const CKeloStorage& list, LPCSTR prefix, Section section, ULONG index,
              std::initializer_list<std::pair<ULONG, ULONG>> numbers) {
  CKeloStorage entry = AddSection(list, kelo::record_format::EntryName(prefix, index), section);
  for (auto [id, value] : numbers) SetULong(entry, id, value);
  SetULong(list, 4, index + 1);
}

class MeasurementRecordTest : public MeasurementStoreTest {
 protected:
  void WriteRecord() {
    CKeloStorage file = CKeloStorage::CreateFile(path_.c_str(), smfSingleWriter);
    ASSERT_TRUE(file.IsValid());
    RecordLayout layout(file);
    layout.AddSensors(kSecond);
    CKeloStorage chamber = layout.AddSensor("Sensor01", {1210, 1345, Bits(-10)});
    SetText(chamber, 8, "Chamber");
    SetDouble(chamber, 12, 0.1);
    SetULong(chamber, 20, 1);
    CKeloStorage pressure = layout.AddSensor("Sensor02", {1013, 2100, 3050});
    SetText(pressure, 8, "Pressure");
    WriteValues(AddSection(layout.device, Section::TimeLine), {0, 100, 250});

    CKeloStorage stages = AddSection(layout.device, Section::Stages);
    AddEntry(stages, "Stage", Section::Stage, 0, {{4, 1}, {5, 0}});
    AddEntry(stages, "Stage", Section::Stage, 1, {{4, 2}, {5, 2}});

    // One row per completed stage, one column per sensor.
    CKeloStorage statistics = AddSection(layout.device, Section::Statistics);
    const LONG extremes[2][2][2] = {{{1210, 1345}, {1013, 2100}}, {{-10, 1345}, {2100, 3050}}};
    for (ULONG row = 0; row < 2; ++row) {
      for (ULONG column = 0; column < 2; ++column) {
        ULONG index = row * 2 + column;
        AddEntry(statistics, "Statistic", Section::Statistic, index,
                 {{6, row + 1}, {7, Bits(extremes[row][column][0])}, {8, Bits(extremes[row][column][1])}});
        CKeloStorage entry = statistics.GetStorage(kelo::record_format::EntryName("Statistic", index));
        SetText(entry, 5, column == 0 ? "Sensor01" : "Sensor02");
        SetDouble(entry, 9, (row + 1) * 60 * kSecond);
      }
    }

    CKeloStoreDevice device(layout.device);
    CManagedObjectPtr<CKeloStoreCounters> counters(device.OpenChildStore<CKeloStoreCounters>(true, false));
    ASSERT_TRUE(counters);
    CKeloStoreCounter loads(CKeloStoreCounter::COUNT, "Loads", nullptr, nullptr);
    ASSERT_TRUE(counters->AddCounter(u"X1n2kb01VsjjevksIb0pefjfRh", &loads, false));
    ASSERT_TRUE(loads.SetValueText("42", false));

    CManagedObjectPtr<CKeloStoreCalculatedValues> values(device.OpenChildStore<CKeloStoreCalculatedValues>(true, false));
    ASSERT_TRUE(values);
    AddSection(values->GetStorage(), "F0", Section::CalculatedValue);

    CKeloStoreRecord record(file);
    auto modules = record.GetChildStore<CKeloStoreModules>(true, false);
    ASSERT_TRUE(modules);
    ASSERT_TRUE(modules->GetModule("kelo.exe", true)->SetVersion("Version", "4.2"));
    ASSERT_TRUE(file.Commit());
  }

  std::string path_ = TempPath("measurement.vsf");
};

TEST_F(MeasurementRecordTest, WrittenSectionsReadBackFromDisk) {
  WriteRecord();
  std::string written = FileBytes(path_);
  {
    CKeloStorage file = CKeloStorage::OpenFile(path_.c_str(), smfMultiReader);
    ASSERT_TRUE(file.IsValid());
    CKeloStoreRecord record(file);
    auto device = record.GetDevice();
    ASSERT_TRUE(device);

    auto sensors = device->FindChildStore<CKeloStoreSensors>();
    ASSERT_TRUE(sensors);
    ASSERT_EQ(sensors->GetCount(false), 2);
    auto chamber = sensors->GetSensorByName("Sensor01");
    ASSERT_TRUE(chamber);
    EXPECT_STREQ(chamber->GetDisplayName(false), "Chamber");
    EXPECT_DOUBLE_EQ(chamber->GetSample(1, false), 134.5);
    EXPECT_DOUBLE_EQ(chamber->GetSample(2, false), -1.0);
    EXPECT_EQ(chamber->GetSample(3, false), kMissingSample);
    EXPECT_STREQ(chamber->FormatSample(0, false), "121.0");
    auto pressure = sensors->GetSensor(1);
    ASSERT_TRUE(pressure);
    EXPECT_STREQ(pressure->GetDisplayName(false), "Pressure");
    EXPECT_DOUBLE_EQ(pressure->GetSample(2, false), 3050.0);
    EXPECT_EQ(sensors->GetElapsed(2, false), 2u);
    EXPECT_EQ(sensors->GetElapsed(1, false), 1u);

    auto stages = device->FindChildStore<CKeloStoreStages>();
    ASSERT_TRUE(stages);
    ASSERT_EQ(stages->GetCount(false), 2u);
    EXPECT_STREQ(stages->GetStage(1)->GetText("None\nHeat\nHold"), "Hold");
    EXPECT_EQ(stages->GetStage(1)->GetStartIndex(), 2u);

    auto statistics = device->FindChildStore<CKeloStoreStatistics>();
    ASSERT_TRUE(statistics);
    ULONG columns = static_cast<ULONG>(sensors->GetCount(false));
    ASSERT_EQ(statistics->GetRowCount(columns), 2u);
    auto cell = statistics->GetStatisticAt(1, columns, 0);
    ASSERT_TRUE(cell);
    EXPECT_STREQ(cell->GetSensorName(), "Sensor01");
    EXPECT_EQ(cell->GetStageCode(), 2u);
    EXPECT_DOUBLE_EQ(chamber->Scale(cell->GetMinimum(), false), -1.0);
    EXPECT_DOUBLE_EQ(chamber->Scale(cell->GetMaximum(), false), 134.5);
    EXPECT_NEAR(cell->GetDuration().GetTotalSeconds(), 120.0, 1e-6);

    auto counters = device->FindChildStore<CKeloStoreCounters>();
    ASSERT_TRUE(counters);
    auto loads = counters->GetCounter("X1n2kb01VsjjevksIb0pefjfRh");
    ASSERT_TRUE(loads);
    EXPECT_STREQ(loads->GetValueText(), "42");
    EXPECT_EQ(loads->GetKind(), 3u);
    EXPECT_STREQ(loads->GetValueName(), "Loads");

    auto values = device->FindChildStore<CKeloStoreCalculatedValues>();
    ASSERT_TRUE(values);
    EXPECT_EQ(values->GetCount(false), 1);
    EXPECT_STREQ(values->GetPropertyName(3), "Caption");

    auto modules = record.FindChildStore<CKeloStoreModules>();
    ASSERT_TRUE(modules);
    EXPECT_STREQ(modules->GetModule("kelo.exe", false)->GetVersion(), "4.2");
  }
  EXPECT_EQ(FileBytes(path_), written);
}

TEST_F(MeasurementRecordTest, UnsoundSectionsReadAsFarAsTheyAreSound) {
  {
    CKeloStorage file = CKeloStorage::CreateFile(path_.c_str(), smfSingleWriter);
    RecordLayout layout(file);
    layout.AddSensors(kSecond);
    CKeloStorage sensor = layout.AddSensor("Sensor01", {5, 6});
    SetText(sensor, 6, "four");     // sample size of the wrong type
    SetText(sensor, 12, "abc");     // factor of the wrong type
    SetText(layout.sensors, 4, "x");  // interval of the wrong type
    // A time line cut inside its second entry.
    CKeloStorage timeLine = AddSection(layout.device, Section::TimeLine);
    CKeloStream line = timeLine.CreateStream(static_cast<LPCSTR>(timeLine.GetName()));
    const BYTE cut[6] = {0, 0, 0, 0, 100, 0};
    ASSERT_TRUE(line.Write(cut, sizeof cut));
    // A stage count beyond its entries; a statistic with a text duration.
    CKeloStorage stages = AddSection(layout.device, Section::Stages);
    AddEntry(stages, "Stage", Section::Stage, 0, {{4, 1}});
    SetULong(stages, 4, 5);
    CKeloStorage statistics = AddSection(layout.device, Section::Statistics);
    AddEntry(statistics, "Statistic", Section::Statistic, 0, {});
    SetText(statistics.GetStorage("Statistic00000000"), 9, "long");
    // A counter list of the wrong class.
    CKeloStorage counters = AddSection(layout.device, "Counters", Section::Counter);
    counters.CreateStorage("A");
    ASSERT_TRUE(file.Commit());
  }
  std::string written = FileBytes(path_);
  {
    CKeloStorage file = CKeloStorage::OpenFile(path_.c_str(), smfMultiReader);
    ASSERT_TRUE(file.IsValid());
    auto device = CKeloStoreRecord(file).GetDevice();
    ASSERT_TRUE(device);
    auto sensors = device->FindChildStore<CKeloStoreSensors>();
    ASSERT_TRUE(sensors);
    EXPECT_EQ(sensors->GetElapsed(0, false), 0u);
    EXPECT_EQ(sensors->GetElapsed(1, false), 0u);  // cut entry: the (zero) interval
    auto sensor = sensors->GetSensor(0);
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->GetSample(1, false), kMissingSample);
    EXPECT_STREQ(sensor->FormatSample(1, false), "");

    auto stages = device->FindChildStore<CKeloStoreStages>();
    ASSERT_TRUE(stages);
    EXPECT_TRUE(stages->GetStage(0));
    for (ULONG i = 1; i < 6; ++i) EXPECT_TRUE(stages->GetStage(i) == nullptr) << i;

    auto statistics = device->FindChildStore<CKeloStoreStatistics>();
    ASSERT_TRUE(statistics);
    EXPECT_EQ(statistics->GetStatistic(0)->GetStageCode(), 0xFFFFFFFFu);

    EXPECT_TRUE(device->FindChildStore<CKeloStoreCounters>() == nullptr);
    EXPECT_TRUE(device->FindChildStore<CKeloStoreCalculatedValues>() == nullptr);
    CKeloStoreCounters wrong(device->GetStorage().GetStorage("Counters"));
    EXPECT_FALSE(wrong.HasCounters());
  }
  EXPECT_EQ(FileBytes(path_), written);
}

}  // namespace
}  // namespace kelo::store::test
