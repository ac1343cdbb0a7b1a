// The characteristic lines of a model as data: set-point temperatures the
// chart draws, written into "0203.Lines" as "Line" "01", "02" ... entries
// (colour green, format of a temperature, the set point editable).
#pragma once

#include <span>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/base/wintypes.h"

namespace kelo::devices::kit {

struct LineRow {
  const char16_t* index;  // "01"
  UINT name;              // display name id
  double set_point;       // degrees Celsius
  bool shown = true;
  bool labelled = false;  // property 6 holds the name id as its label text
};

// Writes the section with its entries only when the device has none, so
// that the user's line values survive an update. S_OK also then; E_FAIL
// when the section or an entry cannot be written.
HRESULT WriteCharacteristicLines(const kelo::corelib::CKeloStorage& device, std::span<const LineRow> lines);

}  // namespace kelo::devices::kit
