// Test support: the Zared parser and the device storage its records need,
// as the device module makes them.
#pragma once

#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/zared_xkm/zared_xkm_family.h"
#include "record_format/connection.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::zared_xkm::testing {

inline CComPtr<IParser> MakeZaredParser() {
  return kelo::parsers::testing::MakeParser<shell::ParserObject<ZaredXkmFamily>>();
}

// The device module gives the record the eight sensors.
inline void AddSensors(const kelo::corelib::CKeloStorage& device) {
  namespace format = kelo::record_format;
  kelo::corelib::CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const auto& channel : kSensors) {
    kelo::corelib::CKeloStorage sensor = sensors.CreateStorage(channel.name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

// The connection section with its protocol parameters.
inline kelo::corelib::CKeloStorage AddProtocolParameters(const kelo::corelib::CKeloStorage& device) {
  namespace format = kelo::record_format;
  kelo::corelib::CKeloStorage connection = device.CreateStorage(format::connection::kName);
  connection.SetClass(format::connection::kClass);
  kelo::corelib::CKeloStorage parameters = connection.CreateStorage("Protocol-Parameter");
  parameters.SetClass(format::connection::kProtocolParametersClass);
  return parameters;
}

}  // namespace kelo::parsers::zared_xkm::testing
