// Record layouts for the tests of the measurement stores, written the way
// the parser framework writes them: sections by name and class, sensors
// with their sample streams, a time line, numbered stage and statistic
// entries.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "record_format/section_table.h"
#include "store/storage_client.h"

namespace kelo::store::test {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

inline kelo::corelib::CKeloStorage AddSection(const kelo::corelib::CKeloStorage& parent, LPCSTR name, Section section) {
  kelo::corelib::CKeloStorage child = parent.CreateStorage(name);
  EXPECT_TRUE(child.IsValid()) << name;
  EXPECT_TRUE(child.SetClass(SectionClass(section))) << name;
  return child;
}

inline kelo::corelib::CKeloStorage AddSection(const kelo::corelib::CKeloStorage& parent, Section section) {
  return AddSection(parent, SectionName(section), section);
}

// A stream named like its node, holding 32-bit little-endian values.
inline void WriteValues(const kelo::corelib::CKeloStorage& node, std::initializer_list<ULONG> values) {
  kelo::corelib::CKeloStream stream = node.CreateStream(static_cast<LPCSTR>(node.GetName()));
  ASSERT_TRUE(stream.IsValid());
  std::vector<BYTE> bytes;
  for (ULONG value : values) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(value >> shift));
  }
  if (!bytes.empty()) {
    ASSERT_TRUE(stream.Write(bytes.data(), static_cast<ULONG>(bytes.size())));
  }
}

inline void SetDouble(const kelo::corelib::CKeloStorage& node, ULONG id, double value) {
  ASSERT_TRUE(node.CreateProperty(id).SetValueDouble(value, VT_R8, false, true));
}
inline void SetULong(const kelo::corelib::CKeloStorage& node, ULONG id, ULONG value) {
  ASSERT_TRUE(node.CreateProperty(id).SetValueULong(value, false, true));
}
inline void SetText(const kelo::corelib::CKeloStorage& node, ULONG id, LPCSTR text) {
  ASSERT_TRUE(node.CreateProperty(id).SetValueString(text, false, true));
}

inline constexpr double kSecond = 1.0 / 86400.0;

// The record root with its device copy.
struct RecordLayout {
  explicit RecordLayout(const kelo::corelib::CKeloStorage& root) : record(root) {
    EXPECT_TRUE(record.SetClass(SectionClass(Section::Record)));
    device = AddSection(record, "Device", Section::Device);
  }

  kelo::corelib::CKeloStorage AddSensors(double intervalDays) {
    sensors = AddSection(device, Section::Sensors);
    SetDouble(sensors, 4, intervalDays);
    return sensors;
  }

  kelo::corelib::CKeloStorage AddSensor(LPCSTR name, std::initializer_list<ULONG> samples) {
    kelo::corelib::CKeloStorage sensor = AddSection(sensors, name, Section::Sensor);
    SetULong(sensor, 6, 4);
    WriteValues(sensor, samples);
    return sensor;
  }

  kelo::corelib::CKeloStorage record;
  kelo::corelib::CKeloStorage device;
  kelo::corelib::CKeloStorage sensors;
};

}  // namespace kelo::store::test
