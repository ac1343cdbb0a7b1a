/*
 * Turns a model's sensor data into entries of the sensor section. Plain rows and table rows take
 * separate paths, WriteRows and WriteTable, which both build an Entry and pass it to WriteEntry,
 * the one place that touches a sensor's properties. Table rows are first sorted by key and
 * completed from their kind by FromTableRow. A row that cannot be completed turns the result to
 * failure but does not stop the others. DroppedRows walks the same data with the same tests and
 * writes nothing, so a change to a rule for leaving out rows has to reach both walks.
 */
#include "devices/module_kit/sensor_rows.h"

#include <cmath>
#include <map>
#include <string_view>

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/framework/prop_describers.h"
#include "devices/module_kit/kit_strings.h"
#include "platform/text/code_page.h"
#include "record_format/section_table.h"

namespace kelo::devices::kit {

using kelo::channels::CLSID_ComChannelSensor;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;

namespace {

using kelo::record_format::Section;

constexpr const char16_t* kChannelSensor = kGuidText<CLSID_ComChannelSensor, char16_t>.text;

struct KindTexts {
  ULONG kind;
  UINT type;
  UINT units;
  UINT format;
};

// Every kind the modules know; a build of the table writer knows a part.
constexpr KindTexts kKinds[] = {
    {kTemperature, IDS_TYPE_PT100, IDS_UNITS_TEMPERATURE, IDS_RANGE_TEMPERATURE},
    {kPressure, IDS_TYPE_PRESSURE, IDS_UNITS_PRESSURE, IDS_RANGE_PRESSURE},
    {kConductivity, IDS_TYPE_CONDUCTIVITY, IDS_UNITS_CONDUCTIVITY, IDS_RANGE_CONDUCTIVITY},
    {kPercentage, IDS_TYPE_PERCENTAGE, IDS_UNITS_PERCENTAGE, IDS_RANGE_PERCENTAGE},
    {kTime, IDS_TYPE_TIME, IDS_UNITS_TIME, IDS_RANGE_TIME},
    {kForce, IDS_TYPE_FORCE, IDS_UNITS_FORCE, IDS_RANGE_FORCE},
    {kSpeed, IDS_TYPE_SPEED, IDS_UNITS_SPEED, IDS_RANGE_SPEED},
    {kPower, IDS_TYPE_POWER, IDS_UNITS_POWER, IDS_RANGE_POWER},
    {kConcentration, IDS_TYPE_CONCENTRATION, IDS_UNITS_CONCENTRATION, IDS_RANGE_CONCENTRATION},
    {kVoltage, IDS_TYPE_VOLTAGE, IDS_UNITS_VOLTAGE, IDS_RANGE_VOLTAGE},
    {kValue, IDS_TYPE_VALUE, IDS_UNITS_VALUE, IDS_RANGE_VALUE},
    {kWeight, IDS_TYPE_WEIGHT, IDS_UNITS_WEIGHT, IDS_RANGE_WEIGHT},
    {kCurrent, IDS_TYPE_CURRENT, IDS_UNITS_CURRENT, IDS_RANGE_CURRENT},
    {kVolume, IDS_TYPE_VOLUME, IDS_UNITS_VOLUME, IDS_RANGE_VOLUME},
};

// Searches by value because the kinds have a gap: 10 is not in the list, so it gives null just as
// 15 does, and an index into the array would be off from kValue on.
const KindTexts* TextsOf(ULONG kind) {
  for (const KindTexts& texts : kKinds) {
    if (texts.kind == kind) return &texts;
  }
  return nullptr;
}

// One entry, complete: what both forms of rows become.
struct Entry {
  const char* key;
  UINT name;
  const char16_t* id;
  UINT meaning;
  UINT type;
  ULONG kind;
  ULONG unit;
  UINT units;
  UINT format;
  double scale;
  ULONG colour;
  double minimum;
  double maximum;
  double offset;
  bool shown;
  // Written through SetIndex. Plain rows put 0 here; table rows may carry their own value.
  ULONG property5;
  ULONG reference;
  bool scaling_editable;
  // Table rows rely on this default, as their initialiser ends with scaling_editable.
  double gradient = 1;
};

bool WriteEntry(const CKeloStorage& sensors, const Entry& e, bool update) {
  CPropSensor sensor(update ? 1 : 0);
  // Without the entry there is nothing to set, so this is the one failure that is also reported in
  // update mode.
  if (!sensor.Create(e.key, sensors)) return false;
  bool ok = sensor.SetNameId(e.name);
  ok = sensor.SetKey(kChannelSensor) && ok;
  ok = sensor.SetIndex(e.property5) && ok;
  ok = sensor.SetFlags(4) && ok;
  ok = sensor.SetId(IDS_SENSOR_ID, e.id) && ok;
  ok = sensor.SetDisplayName(e.name, e.meaning) && ok;
  ok = sensor.SetType(IDS_SENSOR_TYPE, e.type) && ok;
  ok = sensor.SetUnit(IDS_SENSOR_UNIT, e.unit, e.units) && ok;
  ok = sensor.SetScale(e.scale) && ok;
  ok = sensor.SetGradient(IDS_SENSOR_GRADIENT, e.gradient, IDS_SENSOR_GRADIENT_FORMAT, IDS_SENSOR_GRADIENT_MASK, e.scaling_editable) && ok;
  ok = sensor.SetOffset(IDS_SENSOR_OFFSET, e.offset, IDS_SENSOR_OFFSET_FORMAT, IDS_SENSOR_OFFSET_MASK, e.scaling_editable) && ok;
  ok = sensor.SetColor(IDS_SENSOR_COLOR, e.colour) && ok;
  ok = sensor.SetShow(IDS_SENSOR_SHOW, e.shown, IDS_SENSOR_SHOW_LIST) && ok;
  ok = sensor.SetRange(e.kind, e.format, e.minimum, e.maximum) && ok;
  // The unset number means that the sensor has no reference; it must not be stored as if it were
  // one.
  if (e.reference != kUnsetNumber) ok = sensor.SetReference(e.reference) && ok;
  // In update mode a setter that keeps a held value answers false: only
  // the entry itself tells then.
  return ok || update;
}

bool WriteRows(const CKeloStorage& sensors, std::span<const SensorRow> rows, bool update, double model_scale) {
  bool ok = true;
  for (const SensorRow& row : rows) {
    const KindTexts* texts = TextsOf(row.kind);
    if (texts == nullptr) {
      ok = false;
      // An unknown kind has no unit list or range format to write, so the row is passed over and
      // the rows after it are still written.
      continue;
    }
    // A row marked with kModelScale holds NaN and takes the model's scale: with a model scale of
    // 0.1 it is written with 0.1, while a row that gives 0.001 keeps it.
    double scale = std::isnan(row.scale) ? model_scale : row.scale;
    UINT format = row.range_format != 0 ? row.range_format : texts->format;
    // The fields are filled by position. The 0 and the unset number after "shown" are property 5
    // and the reference, which a plain row cannot give.
    Entry e{row.key,  row.name,         row.id,     row.meaning, row.type,    row.kind, row.unit, texts->units,
            format, scale, row.colour, row.minimum, row.maximum, row.offset, row.shown, 0, kUnsetNumber,
            row.scaling_editable, row.gradient};
    ok = WriteEntry(sensors, e, update) && ok;
  }
  return ok;
}

// The entry a table row becomes at `position`; false when the build leaves
// it out or incomplete.
bool FromTableRow(const SensorTableRow& row, ULONG position, const TableWriterBuild& build, Entry& e) {
  // The test against 32 must come first, because KindBit shifts a 32-bit value and a shift by 32
  // or more is undefined. It also catches a kind left at the unset number.
  const KindTexts* texts = (row.kind < 32 && (build.kinds_mask & KindBit(row.kind)) != 0) ? TextsOf(row.kind) : nullptr;
  if (position < 1 || position > build.named || texts == nullptr) return false;
  ULONG property5 = row.property5;
  if (property5 == kUnsetNumber && row.kind <= 14) property5 = row.kind == kConductivity ? 1 : 0;
  // A range that starts below zero gives its minimum as the offset: -1 to 4 yields -1, and 0 to
  // 200 yields 0.
  double offset = row.minimum < 0 ? row.minimum : 0.0;
  // The name is found by adding the position to a base id, so the name texts must have consecutive
  // ids: position 3 uses IDS_SENSOR_POSITION + 3. A missing type is taken from the kind and
  // therefore is not among the checks below.
  e = {row.key,       IDS_SENSOR_POSITION + position,
       row.id,        row.meaning,
       row.type == kUnsetNumber ? texts->type : row.type,
       row.kind,      row.unit,
       texts->units,  texts->format,
       row.scale,     row.colour,
       row.minimum,   row.maximum,
       offset,        row.shown,
       property5,     row.reference,
       true};
  // The entry is already filled when this answers false, so callers must use it only after true.
  return property5 != kUnsetNumber && row.meaning != kUnsetNumber && row.unit != kUnsetNumber &&
         !std::isnan(row.scale) && !std::isnan(row.minimum) && !std::isnan(row.maximum);
}

// The table rows in the text order of their keys; a later row with the
// same key replaces an earlier one.
std::map<std::string_view, const SensorTableRow*> ByKey(std::span<const SensorTableRow> table) {
  // The map holds views of the keys and pointers to the rows, so the table must outlive it. Text
  // order puts "Sensor10" before "Sensor2", which is why the keys need leading zeros to sort by
  // number.
  std::map<std::string_view, const SensorTableRow*> by_key;
  for (const SensorTableRow& row : table) {
    // Rows without a key are passed over here, before positions are counted, so they use up no
    // name.
    if (row.key != nullptr && row.key[0] != 0) by_key[row.key] = &row;
  }
  return by_key;
}

bool WriteTable(const CKeloStorage& sensors, std::span<const SensorTableRow> table, const TableWriterBuild& build,
                bool update) {
  bool ok = true;
  ULONG position = 0;
  for (const auto& [key, row] : ByKey(table)) {
    Entry e{};
    // The position advances for a row that is left out too. If the second key is incomplete, the
    // third is still named by position 3.
    if (FromTableRow(*row, ++position, build, e)) {
      ok = WriteEntry(sensors, e, update) && ok;
    } else {
      ok = false;  // a row the build leaves out is a fault of the data
    }
  }
  return ok;
}

}  // namespace

CKeloStorage OpenSensorSection(const CKeloStorage& device) {
  CKeloStorage sensors = CreateSection(device, kelo::record_format::SectionName(Section::Sensors),
                                       kelo::record_format::SectionClass(Section::Sensors));
  if (!sensors.IsValid()) return sensors;
  Describe(sensors.CreateProperty(kPropCaption),
           {.name = IDS_CAPTION_SENSORS, .display = spdTitle | spdDevice | spdRecord | spdPrint});
  return sensors;
}

HRESULT WriteSensors(const CKeloStorage& device, const SensorSet& set, bool update, double model_scale) {
  // A model without sensors gets no section at all, and that is a success.
  if (set.rows.empty() && set.table.empty()) return S_OK;
  CKeloStorage sensors = OpenSensorSection(device);
  if (!sensors.IsValid()) return E_FAIL;
  bool ok = WriteRows(sensors, set.rows, update, model_scale);
  if (set.build != nullptr) ok = WriteTable(sensors, set.table, *set.build, update) && ok;
  return ok ? S_OK : E_FAIL;
}

}  // namespace kelo::devices::kit

namespace kelo::devices::kit {

std::vector<std::string> DroppedRows(const SensorSet& set) {
  std::vector<std::string> dropped;
  for (const SensorRow& row : set.rows) {
    if (TextsOf(row.kind) == nullptr) dropped.emplace_back(row.key);
  }
  // Without a build no table row is written, so all of them are named, in table order and with
  // repeated keys, since ByKey is not used here.
  if (set.build == nullptr) {
    for (const SensorTableRow& row : set.table) dropped.emplace_back(row.key != nullptr ? row.key : "");
    return dropped;
  }
  ULONG position = 0;
  for (const auto& [key, row] : ByKey(set.table)) {
    Entry e{};
    // Position and test must match WriteTable, or a row past the last named position would be
    // reported wrongly.
    if (!FromTableRow(*row, ++position, *set.build, e)) dropped.emplace_back(key);
  }
  return dropped;
}

}  // namespace kelo::devices::kit
