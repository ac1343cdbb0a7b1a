// The models of the Holzner device module, in the order they are listed,
// and its two families, which differ in their file defaults.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::holzner {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

// Printout files: read while written and with a marker file, without
// change notification; the mask stays the transport's.
class CDeviceHolznerGeneric : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
};

// XML cycle files "Ch*.xml", found recursively.
class CDeviceHolznerXml : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;
};

}  // namespace kelo::devices::holzner
