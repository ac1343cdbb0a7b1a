// The models of the SHP device module, in the order they are listed, and
// the Laboklav family: polled at 57600 baud by the Laboklav poll protocol
// over whatever transport, with an F0 value from one temperature sensor.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::shp {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

class CDeviceShpLaboklav : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) override;
  HRESULT ApplyConnectionDefaults(kelo::store::CKeloStoreDeviceConnection* connection) override;
};

}  // namespace kelo::devices::shp
