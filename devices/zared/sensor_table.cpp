/*
 * Turns constant sensor rows into entries of a device's sensor section. WriteSensorTable opens the
 * section, sorts the usable rows by key and gives each a position; WriteSensorRow then fills gaps
 * from a table of defaults per kind, rejects a row that stays incomplete and writes the others
 * through CPropSensor. Missing integers are marked by kUnset and missing doubles by NaN, and both
 * are checked before the entry is created, so a rejected row leaves nothing half written.
 */
#include "devices/zared/sensor_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "devices/framework/describe.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/prop_describers.h"
#include "platform/text/code_page.h"
#include "devices/zared/zared_ids.h"
#include "devices/zared/zared_strings.h"

namespace kelo::devices::zared {

using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr ULONG kUnset = SensorTableRow::kUnset;
constexpr ULONG kLastPosition = 11;

// typeText and index step in only where the row has kUnset. unitList and rangeFormat come from
// here alone, so a row whose kind is not in the table is rejected.
struct KindDefaults {
  ULONG kind;
  ULONG typeText;
  ULONG unitList;
  ULONG rangeFormat;
  ULONG index;
};

// Kinds without a row here get index 0 and nothing else.
constexpr KindDefaults kKindDefaults[] = {
    {SensorTableRow::kTemperature, IDS_SENSOR_TYPE_PT100, IDS_UNITS_TEMPERATURE, IDS_RANGE_TEMPERATURE, 0},
    {SensorTableRow::kPressure, IDS_SENSOR_TYPE_PRESSURE, IDS_UNITS_PRESSURE, IDS_RANGE_PRESSURE, 0},
    {SensorTableRow::kConductivity, IDS_SENSOR_TYPE_CONDUCTIVITY, IDS_UNITS_CONDUCTIVITY, IDS_RANGE_CONDUCTIVITY, 1},
    {SensorTableRow::kTimeLike, IDS_SENSOR_TYPE_A0, IDS_UNITS_A0, IDS_RANGE_A0, 0},
    {SensorTableRow::kValue, IDS_SENSOR_TYPE_VALUE, IDS_UNITS_VALUE, IDS_RANGE_VALUE, 0},
};

// A string_view must not be built from a null pointer, so null becomes an empty view.
std::u16string_view Key(const char16_t* text) { return text == nullptr ? std::u16string_view() : text; }

}  // namespace

CKeloStorage OpenSensorSection(const CKeloStorage& device) {
  CKeloStorage sensors = kelo::devices::CreateSection(device, kNameSensors, kClassSensors);
  if (!sensors.IsValid()) return sensors;
  kelo::devices::Describe(sensors.CreateProperty(kelo::devices::kPropCaption),
                          {.name = IDS_CAPTION_SENSORS, .display = spdTitle | spdDevice | spdRecord | spdPrint});
  return sensors;
}

ULONG WriteSensorTable(const CKeloStorage& device, std::span<const SensorTableRow> rows, bool update) {
  CKeloStorage sensors = OpenSensorSection(device);
  if (!sensors.IsValid()) return 0;
  std::map<std::u16string_view, std::size_t> byKey;  // byte-wise order of the keys
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A repeated key overwrites the stored index, so the last row with that key is the one
    // written.
    if (rows[i].key != nullptr && rows[i].key[0] != 0) byKey[Key(rows[i].key)] = i;
  }
  ULONG position = 1;
  // The position advances even when a row is rejected: if the second of three fails, the others
  // are written as 1 and 3.
  for (const auto& [key, index] : byKey) WriteSensorRow(sensors, rows[index], position++, update);
  return 0;
}

bool WriteSensorRow(const CKeloStorage& sensors, const SensorTableRow& row, ULONG position, bool update) {
  // Positions 1 to 11 have a name text, the base id plus the position; a twelfth sensor gets
  // kUnset and is rejected below.
  ULONG nameId = position >= 1 && position <= kLastPosition ? IDS_SENSOR_POSITION + position : kUnset;
  ULONG typeText = row.typeTextId;
  ULONG unitList = kUnset;
  ULONG rangeFormat = kUnset;
  ULONG index = row.index;
  bool known = false;
  for (const KindDefaults& d : kKindDefaults) {
    if (d.kind != row.kind) continue;
    known = true;
    if (typeText == kUnset) typeText = d.typeText;
    unitList = d.unitList;
    rangeFormat = d.rangeFormat;
    if (index == kUnset) index = d.index;
  }
  if (!known && index == kUnset && row.kind <= 14) index = 0;
  // The offset follows a minimum below zero and is otherwise 0: a minimum of -50 gives -50, a
  // minimum of 4 gives 0.
  double offset = std::isnan(row.minimum) ? kNaN : (row.minimum < 0 ? row.minimum : 0.0);
  if (nameId == kUnset || row.textId == kUnset || typeText == kUnset || row.unitIndex == kUnset ||
      unitList == kUnset || rangeFormat == kUnset || row.kind == kUnset || index == kUnset ||
      std::isnan(row.minimum) || std::isnan(row.maximum) || std::isnan(row.scale) || std::isnan(offset)) {
    return false;
  }

  CPropSensor sensor(update ? 1 : 0);
  if (!sensor.Create(kelo::text::FromUtf16(row.key).c_str(), sensors)) return false;
  sensor.SetNameId(nameId);
  // The same channel constant goes to each sensor; the row's own key has become the entry's name
  // in Create.
  sensor.SetKey(kChannelSensorWide);
  sensor.SetIndex(index);
  sensor.SetFlags(4);
  sensor.SetId(IDS_SENSOR_ID, row.id);
  sensor.SetDisplayName(nameId, row.textId);
  sensor.SetType(IDS_SENSOR_TYPE, typeText);
  sensor.SetUnit(IDS_SENSOR_UNIT, row.unitIndex, unitList);
  sensor.SetScale(row.scale);
  sensor.SetGradient(IDS_SENSOR_GRADIENT, 1, IDS_SENSOR_GRADIENT_FORMAT, IDS_SENSOR_GRADIENT_MASK, true);
  sensor.SetOffset(IDS_SENSOR_OFFSET, offset, kelo::devices::IDS_SENSOR_OFFSET_FORMAT,
                   kelo::devices::IDS_SENSOR_OFFSET_MASK, true);
  sensor.SetColor(IDS_SENSOR_COLOR, row.colour);
  sensor.SetShow(IDS_SENSOR_SHOW, true, IDS_SENSOR_SHOW_LIST);
  sensor.SetRange(row.kind, rangeFormat, row.minimum, row.maximum);
  if (row.reference != kUnset) sensor.SetReference(row.reference);
  // True says that the entry was opened; the results of the single setters are not collected.
  return true;
}

}  // namespace kelo::devices::zared
