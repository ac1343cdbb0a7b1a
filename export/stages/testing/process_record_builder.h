// A process record of any size for the tests of the protocol tables and
// the values stage: sensors with one sample per stage, numbered stage and
// statistic entries, laid out as the record format has them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "export/stages/testing/record_builder.h"
#include "platform/atl/coledatetime.h"
#include "record_format/section_table.h"

namespace kelo::layout::test {

using record_format::Section;
using record_format::SectionClass;

struct ProcessRecordShape {
  int sensors = 2;
  int stages = 3;
  // Stage codes; stage i has code codes[i] when given, else i + 3.
  std::vector<ULONG> codes;
  // Stage names, one per code line; empty: none.
  std::string stage_names = "Idle\nEnd\nStart\nStage 3\nStage 4\nStage 5";
  bool statistics = true;
  // Samples per sensor (one per stage when 0).
  int samples = 0;
  // The channel class each sensor names; empty names none.
  std::vector<std::string> channel_classes;
  // Sensors (from 0) whose sample stream is empty.
  std::vector<int> empty_sensors;
};

// The class of the channel that reads a sensor's samples.
inline constexpr char kSensorChannelClass[] = "{7B7A5953-53FF-4547-AFE9-8E799370AC24}";

inline kelo::corelib::CKeloStorage AddSectionNamed(const kelo::corelib::CKeloStorage& parent, Section section, const std::string& name) {
  return AddChild(parent, SectionClass(section), name.c_str());
}

inline std::string Numbered(const char* prefix, ULONG n) {
  char name[32];
  std::snprintf(name, sizeof(name), "%s%08lX", prefix, static_cast<unsigned long>(n));
  return name;
}

// Under the root: "Device" with process data, sensors, stages and
// statistics. Sensor s (from 0) reads s * 10 + stage at each stage's
// sample, shown with one decimal.
inline kelo::corelib::CKeloStorage AddProcessDevice(const kelo::corelib::CKeloStorage& root, const ProcessRecordShape& shape) {
  kelo::corelib::CKeloStorage device = AddSectionNamed(root, Section::Device, "Device");
  kelo::corelib::CKeloStorage data = AddSectionNamed(device, Section::ProcessData, "0020.ProcessData");
  COleDateTime start;
  start.SetDateTime(2024, 3, 21, 10, 0, 0);
  EXPECT_TRUE(data.CreateProperty(4).SetValueDate(start, false, true));
  kelo::corelib::CKeloProperty names = data.CreateProperty(7);
  EXPECT_TRUE(names.SetValueULong(1, false, true));
  if (!shape.stage_names.empty()) {
    EXPECT_TRUE(names.SetFormat(shape.stage_names.c_str()));
  }

  kelo::corelib::CKeloStorage sensors = AddSectionNamed(device, Section::Sensors, "0200.Sensors");
  EXPECT_TRUE(sensors.CreateProperty(4).SetValueDouble(1.0 / 86400.0, VT_R8, false, true));
  for (int s = 0; s < shape.sensors; ++s) {
    kelo::corelib::CKeloStorage sensor = AddSectionNamed(sensors, Section::Sensor, Numbered("Sensor", s));
    EXPECT_TRUE(sensor.CreateProperty(6).SetValueLong(4, false, true));
    EXPECT_TRUE(sensor.CreateProperty(8).SetValueString(("Sensor " + std::to_string(s + 1)).c_str(), false, true));
    EXPECT_TRUE(sensor.CreateProperty(11).SetValueString("C", false, true));
    EXPECT_TRUE(sensor.CreateProperty(12).SetValueDouble(0.1, VT_R8, false, true));
    if (s < static_cast<int>(shape.channel_classes.size()) && !shape.channel_classes[s].empty()) {
      EXPECT_TRUE(sensor.CreateProperty(4).SetValueString(shape.channel_classes[s].c_str(), false, true));
    }
    std::vector<BYTE> bytes;
    const bool empty = std::find(shape.empty_sensors.begin(), shape.empty_sensors.end(), s) != shape.empty_sensors.end();
    const int samples = empty ? 0 : shape.samples != 0 ? shape.samples : shape.stages;
    for (int sample = 0; sample < samples; ++sample) {
      const ULONG raw = static_cast<ULONG>((s * 10 + sample) * 10);
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(raw >> shift));
    }
    kelo::corelib::CKeloStream stream = sensor.CreateStream(Numbered("Sensor", s).c_str());
    if (!bytes.empty()) {
      EXPECT_TRUE(stream.Write(bytes.data(), static_cast<ULONG>(bytes.size())));
    }
  }

  kelo::corelib::CKeloStorage stages = AddSectionNamed(device, Section::Stages, "Stages");
  EXPECT_TRUE(stages.CreateProperty(4).SetValueULong(shape.stages, false, true));
  auto code_of = [&](int i) { return i < static_cast<int>(shape.codes.size()) ? shape.codes[i] : ULONG(i + 3); };
  for (int i = 0; i < shape.stages; ++i) {
    kelo::corelib::CKeloStorage stage = AddSectionNamed(stages, Section::Stage, Numbered("Stage", i));
    EXPECT_TRUE(stage.CreateProperty(4).SetValueULong(code_of(i), false, true));
    EXPECT_TRUE(stage.CreateProperty(5).SetValueULong(i, false, true));
  }
  if (shape.statistics) {
    kelo::corelib::CKeloStorage statistics = AddSectionNamed(device, Section::Statistics, "Statistics");
    const ULONG count = static_cast<ULONG>(shape.stages * shape.sensors);
    EXPECT_TRUE(statistics.CreateProperty(4).SetValueULong(count, false, true));
    for (ULONG n = 0; n < count; ++n) {
      kelo::corelib::CKeloStorage entry = AddSectionNamed(statistics, Section::Statistic, Numbered("Statistic", n));
      const int stage = static_cast<int>(n) / shape.sensors;
      const int s = static_cast<int>(n) % shape.sensors;
      EXPECT_TRUE(entry.CreateProperty(6).SetValueULong(code_of(stage), false, true));
      EXPECT_TRUE(entry.CreateProperty(7).SetValueULong((s * 10 + stage) * 10, false, true));
      EXPECT_TRUE(entry.CreateProperty(8).SetValueULong((s * 10 + stage) * 10 + 5, false, true));
      EXPECT_TRUE(entry.CreateProperty(9).SetValueDouble(60.0 / 86400.0, VT_R8, false, true));
    }
  }
  return device;
}

}  // namespace kelo::layout::test
