// CComDeviceZaredGeneric: the one COM class of the Zared device module; the
// device storage's model decides which Zared device it stands for.
#pragma once

#include <span>

#include "devices/framework/com_device_base.h"
#include "devices/zared/zared_ids.h"

namespace kelo::devices::zared {

class CComDeviceZaredGeneric : public CComDeviceBase<CComDeviceZaredGeneric, IDeviceZaredGeneric> {
 public:
  std::span<const DeviceModelEntry> GetModelTable() override;
};

}  // namespace kelo::devices::zared
