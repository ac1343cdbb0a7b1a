// Sensors described as constant tables, one row per sensor, and the colour
// class from which a table derives the shades of related curves.
#pragma once

#include <cstddef>
#include <span>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/maths/color_ref.h"

namespace kelo::devices::zared {

struct SensorTableRow {
  enum Kind : ULONG { kTemperature = 0, kPressure = 1, kConductivity = 2, kTimeLike = 4, kValue = 11 };
  static constexpr ULONG kUnset = 0xFFFFFFFF;

  const char16_t* key;  // a row without key is skipped
  const char16_t* id;
  double scale;
  ULONG textId;
  ULONG kind;
  ULONG unitIndex;
  double minimum;
  double maximum;
  ULONG colour;  // red in the low byte
  ULONG reference = kUnset;
  ULONG typeTextId = kUnset;
  ULONG index = kUnset;
};

// Writes the rows into "0200.Sensors" in ascending key order (the row order
// does not matter); with update, present values are kept. Answers 0.
ULONG WriteSensorTable(const kelo::corelib::CKeloStorage& device, std::span<const SensorTableRow> rows, bool update);
// One row as the sensor at position (1 to 11); false when it is not written.
bool WriteSensorRow(const kelo::corelib::CKeloStorage& sensors, const SensorTableRow& row, ULONG position, bool update);
// The "0200.Sensors" section of the device, created when missing.
kelo::corelib::CKeloStorage OpenSensorSection(const kelo::corelib::CKeloStorage& device);

// The shades of related curves come from the module kit's colour class.
using CColorRef = kelo::maths::CColorRef;

}  // namespace kelo::devices::zared
