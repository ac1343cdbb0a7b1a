// What the Dürr parsers' tests share: the sensors a device module gives
// every record of a family.
#pragma once

#include <span>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/regex_module_config.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::duerr::testing {

// The returned function holds the span, not a copy of the rows, so the array behind it must live
// as long as the preparer is used.
inline kelo::parsers::testing::RecordPreparer WithSensors(std::span<const regex::RegexSensor> list) {
  return [list](const kelo::corelib::CKeloStorage& device) {
    namespace format = kelo::record_format;
    kelo::corelib::CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
    sensors.SetClass(format::SectionClass(format::Section::Sensors));
    for (const regex::RegexSensor& row : list) {
      kelo::corelib::CKeloStorage sensor = sensors.CreateStorage(row.name);
      sensor.SetClass(format::SectionClass(format::Section::Sensor));
      // Four bytes per sample, the length of the sensor streams in the golden dumps.
      sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
      // For the sealer this is the same identifier that the token assembly passes along with each
      // reading.
      sensor.CreateProperty(7).SetValueString(row.identifier, false, true);
    }
  };
}

}  // namespace kelo::parsers::duerr::testing
