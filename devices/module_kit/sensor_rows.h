// The sensors of a model as data, and their one writer into
// "0200.Sensors". A model gives them in one of two forms:
//
//  - SensorRow: written as it stands, in the order of the rows, with the
//    name the row gives;
//  - SensorTableRow: written in ascending key order (whatever the row
//    order), the n-th key named "Capteur n"; what the row leaves unset comes
//    from its kind, as far as the module's build of the writer
//    (TableWriterBuild) knows the kind and names the ordinal. A row that
//    stays incomplete is left out.
//
// Both forms fill the same entry: channel class, property 5, flags 4, id,
// meaning, type, unit, scale, gradient (1 unless a row gives one), offset,
// colour, show and range.
#pragma once

#include <limits>
#include <span>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::devices::kit {

inline constexpr ULONG kUnsetNumber = 0xFFFFFFFF;
// The sensor entry's id text, by which a parser finds its sensor.
inline constexpr ULONG kPropSensorId = 7;
// The scale of a row that takes the model's own (a family's temperature scale).
inline constexpr double kModelScale = std::numeric_limits<double>::quiet_NaN();

enum SensorKind : ULONG {
  kTemperature = 0,
  kPressure = 1,
  kConductivity = 2,
  kPercentage = 3,
  kTime = 4,
  kForce = 5,
  kSpeed = 6,
  kPower = 7,
  kConcentration = 8,
  kVoltage = 9,
  kValue = 11,
  kWeight = 12,
  kCurrent = 13,
  kVolume = 14,
};

struct SensorRow {
  const char* key;
  UINT name;  // "Capteur n"
  const char16_t* id;
  UINT meaning;
  UINT type;  // type text
  ULONG kind;
  ULONG unit;  // index into the kind's unit list
  double scale;
  ULONG colour;
  double minimum;
  double maximum;
  bool shown = true;
  double offset = 0;
  bool scaling_editable = true;  // gradient and offset shown as editable
  double gradient = 1;
  UINT range_format = 0;  // the kind's unless a row gives one
};

struct SensorTableRow {
  const char* key;  // a row without key is skipped
  const char16_t* id;
  double scale;
  UINT meaning;
  ULONG kind;
  ULONG unit;
  double minimum;
  double maximum;
  ULONG colour;
  ULONG reference = kUnsetNumber;
  ULONG type = kUnsetNumber;
  ULONG property5 = kUnsetNumber;
  bool shown = true;
};

// What one module's build of the table writer knows.
struct TableWriterBuild {
  ULONG named;       // ordinals 1 to `named` have a name
  ULONG kinds_mask;  // bit k: the kind k fills its texts
};

inline constexpr ULONG KindBit(ULONG kind) { return 1u << kind; }
inline constexpr ULONG kBasicKinds = KindBit(kTemperature) | KindBit(kPressure);

// The sensors of a model: rows, or a table with the build that writes it.
struct SensorSet {
  std::span<const SensorRow> rows;
  std::span<const SensorTableRow> table;
  const TableWriterBuild* build = nullptr;
};

// The section, created with its class and caption when missing; invalid
// when it cannot be made.
kelo::corelib::CKeloStorage OpenSensorSection(const kelo::corelib::CKeloStorage& device);

// Writes the set; with update, values the storage holds are kept and only
// missing entries and values are added. `model_scale` replaces kModelScale.
// Answers S_OK, or E_FAIL when the section or an entry could not be written
// or a row was left out (see DroppedRows); the other rows are written.
HRESULT WriteSensors(const kelo::corelib::CKeloStorage& device, const SensorSet& sensors, bool update, double model_scale);

// The keys of the rows the writer leaves out, in the order it meets them: a
// row of a kind the writer (or its build) does not know, a table row past
// the build's last named position, and a table row that stays incomplete.
std::vector<std::string> DroppedRows(const SensorSet& sensors);

}  // namespace kelo::devices::kit
