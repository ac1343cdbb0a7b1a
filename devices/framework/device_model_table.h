// The models of a device module: one row per model class, the table ending
// at the first row without a factory. Rows without an id are skipped.
#pragma once

#include <memory>

#include "platform/base/wintypes.h"

namespace kelo::devices {

class CDeviceBase;

struct DeviceModelEntry {
  enum Flags : ULONG { kHidden = 1 };  // left out of the listings

  const char* id;  // the model-type id, a GUID in braces
  std::unique_ptr<CDeviceBase> (*create)();
  ULONG flags;
};

// The usual factory of a row.
template <class TModel>
std::unique_ptr<CDeviceBase> CreateDeviceModel() {
  return std::make_unique<TModel>();
}

}  // namespace kelo::devices
