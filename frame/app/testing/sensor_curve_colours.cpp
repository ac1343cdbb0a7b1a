/*
 * Walks from the record to its device section and on to the sensors section, then takes one
 * property from each sensor entry. Each lookup passes sofNoCreate and is followed by a validity
 * test, so an invalid record or a missing section ends the walk with an empty list.
 */
#include "frame/app/testing/sensor_curve_colours.h"

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "record_format/section_table.h"

namespace kelo::app::testing {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

constexpr ULONG kCurveColour = 16;  // of a sensor entry

}  // namespace

std::vector<ULONG> SensorCurveColours(const CKeloStorage& record) {
  using kelo::record_format::Section;
  using kelo::record_format::SectionClass;
  std::vector<ULONG> colours;
  if (!record.IsValid()) return colours;
  const CKeloStorage device = record.GetStorage(SectionClass(Section::Device), sofNoCreate);
  if (!device.IsValid()) return colours;
  const CKeloStorage sensors = device.GetStorage(SectionClass(Section::Sensors), sofNoCreate);
  if (!sensors.IsValid()) return colours;
  CKeloStorageEnumerator children(sensors.GetStorageEnumerator());
  for (CKeloStorage entry = children.GetFirst(); entry.IsValid(); entry = children.GetNext()) {
    const CKeloProperty colour = entry.GetProperty(kCurveColour, sofNoCreate);
    // An entry without the property adds nothing, so positions in the result need not match those
    // of the sensors: with colours on the first and third only, the result has two values.
    if (colour.IsValid()) colours.push_back(colour.GetValueULong());
  }
  return colours;
}

}  // namespace kelo::app::testing
