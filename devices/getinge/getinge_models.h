// The models of the Getinge device module, in the order they are listed:
// the HS and K series sterilisers, the HS steriliser that hands its records
// over on a USB stick, the 1345-series washer that prints plain text, the
// WD-series washer-disinfectors, the GeDe 4656, the PACS 2000 and 3000
// recorders and the Quadro series; last the hidden WD Smart, which serves
// stored devices only.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::getinge {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

// How a family adjusts the connection of a new device; each step works on
// the connection's parameter store of its transport and leaves out what is
// missing.
struct ConnectionDefaults {
  enum Kind { kLine, kLine2400, kUsbStick } kind;
  ULONG handshake = 0;         // kLine: hardware (1) or off (0)
  bool control_lines = false;  // kLine: the user sees and changes them
};

// A Getinge model: its family's connection defaults replace the
// framework's per-transport ones.
class CDeviceGetinge : public kit::CKitDevice {
 public:
  CDeviceGetinge(const kit::ModelSpec& model, const ConnectionDefaults& defaults)
      : CKitDevice(model), defaults_(defaults) {}
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;

 private:
  const ConnectionDefaults& defaults_;
};

// The WD washers but the Turbo: the user chooses the subtype; an update
// writes the sensor table again, keeping what the storage holds.
class CDeviceGetingeWasher : public CDeviceGetinge {
 public:
  using CDeviceGetinge::CDeviceGetinge;
  bool WriteVariant(const kelo::corelib::CKeloProperty& property) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

// The PACS 3000 RKI: the user chooses the subtype; the wait time starts at
// two hours.
class CDeviceGetingePacsRki : public CDeviceGetinge {
 public:
  using CDeviceGetinge::CDeviceGetinge;
  bool WriteVariant(const kelo::corelib::CKeloProperty& property) override;
  void DescribeInformation(InfoDescription& description) override;
};

}  // namespace kelo::devices::getinge
