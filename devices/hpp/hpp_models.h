// The models of the H+P device module, in the order they are listed: the
// Varioklav autoclaves with their F0 value and saturated-steam evaluation,
// the Heraeus drying ovens with their limits and protocols, and the IMS.
//
// The Function Line, the Kelvitron and the Box share one model id: a new
// device is written by its own row, a stored one always opens as a
// Function Line (the first row with that id). A second, hidden id opens
// stored Varioklav EC devices, which then describe themselves with the
// EC's current id.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::hpp {

// The framework's model table, ending with the row without factory.
std::span<const DeviceModelEntry> ModelTable();
// The same rows as data.
std::span<const kit::ModelSpec> Models();

// The drying ovens: the alarm, the limits of the target temperature band
// and the automatic release, which a record's copy of the device shows
// read-only.
class CDeviceHppOven : public kit::CKitDevice {
 public:
  explicit CDeviceHppOven(const kit::ModelSpec& model) : CKitDevice(model) {}

  void DescribeInformation(InfoDescription& description) override;
  // E_FAIL when the storage is not valid; a section that cannot be made is left out.
  HRESULT WriteSettingSections(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT PrepareRecordDevice(const kelo::corelib::CKeloStorage& device_copy) override;
};

}  // namespace kelo::devices::hpp
