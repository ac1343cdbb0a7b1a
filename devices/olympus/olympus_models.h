// The models of the Olympus device module, in the order they are listed:
// the serial ETD endoscope washers with their characteristic lines and A0
// value, the ETD 2 without measurements, and the network reporter.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"
#include "devices/module_kit/line_rows.h"

namespace kelo::devices::olympus {

// The framework's model table, ending with the row without factory.
std::span<const DeviceModelEntry> ModelTable();
// The same rows as data.
std::span<const kit::ModelSpec> Models();

// A model with characteristic lines: written with a new device, and added
// by an update to a storage without them (existing lines are kept).
class CDeviceOlympusLined : public kit::CKitDevice {
 public:
  CDeviceOlympusLined(const kit::ModelSpec& model, std::span<const kit::LineRow> lines)
      : CKitDevice(model), lines_(lines) {}
  HRESULT WriteLines(const kelo::corelib::CKeloStorage& storage) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;

 private:
  std::span<const kit::LineRow> lines_;
};

// The serial ETD family: lines from 80 and 60 degrees, A0 from the washing
// zone's temperature.
class CDeviceOlympusEndo : public CDeviceOlympusLined {
 public:
  explicit CDeviceOlympusEndo(const kit::ModelSpec& model);
};

// The network reporter: lines from 45 and 58 degrees, the socket in mode 2,
// and a sub-type the user chooses.
class CDeviceOlympusReporter : public CDeviceOlympusLined {
 public:
  explicit CDeviceOlympusReporter(const kit::ModelSpec& model);
  bool WriteVariant(const kelo::corelib::CKeloProperty& property) override;
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

}  // namespace kelo::devices::olympus
