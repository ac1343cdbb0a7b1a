// The models of the demonstration device module, in the order they are
// listed. Each reads prepared device output from files (the file transport)
// and hands it to a real parser; the two washer and jacket models read it
// at a demonstration pace and write their own connection defaults.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::quorvane_demo {

// The framework's model table, ending with the row without factory.
std::span<const DeviceModelEntry> ModelTable();
// The same rows as data.
std::span<const kit::ModelSpec> Models();

// How fast the file transport hands a prepared file over in demonstration
// mode: a portion of `buffer_size` bytes every `wait_time` milliseconds.
struct DemoPace {
  ULONG wait_time;
  ULONG buffer_size;
};

// A model read at a demonstration pace: its file connection gets the
// demonstration flag, the wait time and the portion size.
class CDeviceQuorvaneDemoPaced : public kit::CKitDevice {
 public:
  CDeviceQuorvaneDemoPaced(const kit::ModelSpec& model, const DemoPace& pace) : CKitDevice(model), pace_(pace) {}
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;

 private:
  const DemoPace& pace_;
};

// "Demo Profitronic+": two characteristic lines (set points 80 and 60
// degrees) beside its sensors and A0 value.
class CDeviceQuorvaneDemoZaredProfitronic : public CDeviceQuorvaneDemoPaced {
 public:
  explicit CDeviceQuorvaneDemoZaredProfitronic(const kit::ModelSpec& model);
  HRESULT WriteLines(const kelo::corelib::CKeloStorage& storage) override;
  // The sensor the A0 value reads.
  virtual const char16_t* GetA0SensorKey() const { return u"Sensor01"; }
  HRESULT WriteCalculatedValues(const kelo::corelib::CKeloStorage& storage) override;
};

// "Demo PS".
class CDeviceQuorvaneDemoZaredPs : public CDeviceQuorvaneDemoPaced {
 public:
  explicit CDeviceQuorvaneDemoZaredPs(const kit::ModelSpec& model);
};

}  // namespace kelo::devices::quorvane_demo
