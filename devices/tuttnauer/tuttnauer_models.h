// The models of the Tuttnauer device module, in the order they are listed,
// and the families with a hook of their own: the networked family sets
// its socket defaults and brings its sensors up to date.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::tuttnauer {

// The framework's model table, ending with the row without factory.
std::span<const DeviceModelEntry> ModelTable();
// The same rows as data.
std::span<const kit::ModelSpec> Models();

// T-EDGE and T-TOP: socket port 80 in mode 3 with the Edge HTTP protocol;
// an update adds missing sensors and keeps edited values.
class CDeviceTuttnauerTaw : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

// T-LAB: its second sensor moved from "Sensor02" to "Sensor03"; an update
// moves it in storages written before.
class CDeviceTuttnauerTawLab : public CDeviceTuttnauerTaw {
 public:
  using CDeviceTuttnauerTaw::CDeviceTuttnauerTaw;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

}  // namespace kelo::devices::tuttnauer
