// The models of the Euronda device module, in the order they are listed:
// the E9 autoclave on the Euronda protocol, the Next E9, the recorders and
// sealers whose records arrive as files, and the Eurosafe 60 washer (a
// SteelCo DS/DA build).
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::euronda {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

// A model whose records arrive as files of one name pattern, each read to
// its end once a marker file says it is complete.
class CDeviceEurondaFiles : public kit::CKitDevice {
 public:
  CDeviceEurondaFiles(const kit::ModelSpec& model, ULONG extras, const char* mask)
      : CKitDevice(model), extras_(extras), mask_(mask) {}
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;

 private:
  ULONG extras_;
  const char* mask_;
};

// The E9 Recorder: the user chooses its firmware version.
class CDeviceEurondaRecorderE9 : public CDeviceEurondaFiles {
 public:
  explicit CDeviceEurondaRecorderE9(const kit::ModelSpec& model);
  bool WriteVariant(const kelo::corelib::CKeloProperty& property) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

// The sealers: the framework's sealer section.
class CDeviceEurondaSeal : public CDeviceEurondaFiles {
 public:
  using CDeviceEurondaFiles::CDeviceEurondaFiles;
  HRESULT WriteSettingSections(const kelo::corelib::CKeloStorage& storage) override;
};

// The Eurosafe 60: an update restores the washer category.
class CDeviceEurondaDsDa : public CDeviceEurondaFiles {
 public:
  explicit CDeviceEurondaDsDa(const kit::ModelSpec& model);
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

}  // namespace kelo::devices::euronda
