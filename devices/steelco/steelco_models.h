// The models of the SteelCo device module, in the order they are listed,
// and the families with hooks of their own: the DataLive series read XML
// files, the TTA 23 is polled with the Euronda NextE9 protocol; both write
// their sensors from the module's tables.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::steelco {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

class CDeviceSteelCoDataLive : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT WriteSensors(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;
};

}  // namespace kelo::devices::steelco
