// What the tests of the parsers share: a parser object made by its
// COM class, the sensors a device module writes into a record's device
// copy, and the sections of a record.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/com/com_object.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/parser_interfaces.h"
#include "record_format/field.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::testing {

template <class TObject>
CComPtr<IParser> MakeParser() {
  CComPtr<TObject> object = MakeComObject<TObject>();
  CComPtr<IParser> parser;
  if (object) object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  return parser;
}

// "Sensor01" to "Sensor04" with 4-byte samples.
inline void AddFourSensors(const kelo::corelib::CKeloStorage& device) {
  namespace format = kelo::record_format;
  kelo::corelib::CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const char* name : {"Sensor01", "Sensor02", "Sensor03", "Sensor04"}) {
    kelo::corelib::CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

inline kelo::corelib::CKeloStorage SectionOf(const kelo::corelib::CKeloStorage& record, kelo::record_format::Section section) {
  using kelo::record_format::SectionClass;
  const kelo::corelib::CKeloStorage device = record.GetStorage(SectionClass(kelo::record_format::Section::Device));
  return section == kelo::record_format::Section::Device ? device : device.GetStorage(SectionClass(section));
}

inline std::string TextOf(const kelo::corelib::CKeloStorage& node, kelo::record_format::TextField field) {
  return std::string(kelo::record_format::Read(node, field).GetString());
}

}  // namespace kelo::parsers::testing
