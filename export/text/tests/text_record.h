// Small records for the text export's tests: a record root with a device,
// its sensors (each with its own number of samples and channel class) and
// its report, laid out as the record format has them, in a temporary
// storage that goes with the last wrapper.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/atl/coledatetime.h"
#include "record_format/section_table.h"
#include "store/kelo_store_report.h"

namespace kelo::text_export::test {

using record_format::Section;
using record_format::SectionClass;

// The class of the channel that reads a sensor's samples.
inline constexpr char kSensorChannelClass[] = "{7B7A5953-53FF-4547-AFE9-8E799370AC24}";
// Temporary storages as the frame makes its job storages.
inline constexpr ULONG kTemporaryMode = 1;

inline kelo::corelib::CKeloStorage AddSection(const kelo::corelib::CKeloStorage& parent, Section section, const std::string& name) {
  kelo::corelib::CKeloStorage child = parent.CreateStorage(name.c_str());
  EXPECT_TRUE(child.IsValid()) << name;
  EXPECT_TRUE(child.SetClass(SectionClass(section))) << name;
  return child;
}

inline kelo::corelib::CKeloStorage NewRecord() {
  kelo::corelib::CKeloStorage record = kelo::corelib::CKeloStorage::CreateTemporary(kTemporaryMode);
  EXPECT_TRUE(record.SetClass(SectionClass(Section::Record)));
  return record;
}

inline kelo::corelib::CKeloStorage AddDevice(const kelo::corelib::CKeloStorage& record) {
  kelo::corelib::CKeloStorage device = AddSection(record, Section::Device, "Device");
  kelo::corelib::CKeloStorage data = AddSection(device, Section::ProcessData, "0020.ProcessData");
  COleDateTime start;
  start.SetDateTime(2024, 3, 21, 10, 0, 0);
  EXPECT_TRUE(data.CreateProperty(4).SetValueDate(start, false, true));
  return device;
}

struct SensorShape {
  std::string name;
  int samples;
  std::string channel_class = kSensorChannelClass;
};

// Sensor s (from 0) reads s * 10 + i at its sample i, one sample a second,
// shown with one decimal.
inline void AddSensors(const kelo::corelib::CKeloStorage& device, const std::vector<SensorShape>& shapes) {
  kelo::corelib::CKeloStorage sensors = AddSection(device, Section::Sensors, "0200.Sensors");
  EXPECT_TRUE(sensors.CreateProperty(4).SetValueDouble(1.0 / 86400.0, VT_R8, false, true));
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    char name[32];
    std::snprintf(name, sizeof name, "Sensor%08zX", s);
    kelo::corelib::CKeloStorage sensor = AddSection(sensors, Section::Sensor, name);
    EXPECT_TRUE(sensor.CreateProperty(6).SetValueLong(4, false, true));
    EXPECT_TRUE(sensor.CreateProperty(8).SetValueString(shapes[s].name.c_str(), false, true));
    EXPECT_TRUE(sensor.CreateProperty(11).SetValueString("C", false, true));
    EXPECT_TRUE(sensor.CreateProperty(12).SetValueDouble(0.1, VT_R8, false, true));
    if (!shapes[s].channel_class.empty()) {
      EXPECT_TRUE(sensor.CreateProperty(4).SetValueString(shapes[s].channel_class.c_str(), false, true));
    }
    std::vector<BYTE> bytes;
    for (int i = 0; i < shapes[s].samples; ++i) {
      const auto raw = static_cast<ULONG>((static_cast<int>(s) * 10 + i) * 10);
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(raw >> shift));
    }
    kelo::corelib::CKeloStream stream = sensor.CreateStream(name);
    if (!bytes.empty()) {
      EXPECT_TRUE(stream.Write(bytes.data(), static_cast<ULONG>(bytes.size())));
    }
  }
}

// The device's report with its lines as given; property 4 is the order.
inline void AddReport(const kelo::corelib::CKeloStorage& device, const char* text, ULONG order) {
  kelo::corelib::CKeloStorage section = AddSection(device, Section::StreamData, kelo::store::CKeloStoreReport::GetStorageName());
  if (order != 0) {
    EXPECT_TRUE(section.CreateProperty(4).SetValueULong(order, false, true));
  }
  kelo::store::CKeloStoreReport report(section);
  ASSERT_TRUE(report.CreateStream());
  ASSERT_TRUE(report.SetText(text));
}

// A job storage as the frame builds it: the output path in property 4711.
inline kelo::corelib::CKeloStorage NewJob(const std::string& path) {
  kelo::corelib::CKeloStorage job = kelo::corelib::CKeloStorage::CreateTemporary(kTemporaryMode);
  EXPECT_TRUE(job.CreateProperty(4711).SetValueString(path.c_str(), false, true));
  return job;
}

}  // namespace kelo::text_export::test
