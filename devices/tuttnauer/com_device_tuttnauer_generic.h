// CComDeviceTuttnauerGeneric: the one COM class of the Tuttnauer device
// module; the device storage's model decides which device it stands for.
#pragma once

#include <span>

#include "devices/framework/com_device_base.h"
#include "devices/tuttnauer/tuttnauer_ids.h"

class CComDeviceTuttnauerGeneric : public CComDeviceBase<CComDeviceTuttnauerGeneric, IDeviceTuttnauerGeneric> {
 public:
  std::span<const DeviceModelEntry> GetModelTable() override;
};
