// Status records for the tests, built with the record writer the protocol
// module fills, so that parser and poll share one layout.
#pragma once

#include <string>

#include "parsers/framework/testing/record_testing.h"
#include "protocols/records/euronda_status_record.h"

namespace kelo::parsers::euronda::testing {

struct Status {
  unsigned long long hundredths = 0;
  std::string device_id = "E9 MED 0042";
  std::string cycle_counter = "1A2";
  std::string program = "0";
  std::string fault = "0";
  std::string phase = "0";
  std::string error = "0";
  std::string readings[5] = {"21.5", "22.0", "21.75", "20.125", "1.013"};
};

inline std::string StatusRecord(const Status& s) {
  using namespace kelo::euronda;
  CStatusRecord record;
  record.Clear();
  record.SetText(kMachineName, s.device_id);
  record.SetText(kMachineFields[0], s.cycle_counter);
  record.SetText(kMachineFields[5], s.program);
  record.SetText(kMachineFields[6], s.fault);
  record.SetText(kMachineFields[10], s.phase);
  record.SetText(kMachineFields[11], s.error);
  for (int i = 0; i < 5; ++i) record.SetText(kSensorNames[i], s.readings[i]);
  record.Finish(s.hundredths);
  return std::string(reinterpret_cast<const char*>(record.GetData()), kRecordSize);
}

// "Sensor01" to "Sensor05" with 4-byte samples, as the device module writes them.
inline void AddFiveSensors(const kelo::corelib::CKeloStorage& device) {
  namespace format = kelo::record_format;
  kelo::corelib::CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const char* name : {"Sensor01", "Sensor02", "Sensor03", "Sensor04", "Sensor05"}) {
    kelo::corelib::CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

}  // namespace kelo::parsers::euronda::testing
