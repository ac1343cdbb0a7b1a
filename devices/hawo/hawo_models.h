// The models of the Hawo device module, in the order they are listed: the
// Hm/Hd Net, the sealers that report over a USB stick or print graphics or
// text, the Hm 30xx, and the ValiPak family (Hd 380, Hd 480, Hm 950,
// Hd 650).
//
// The sealers that record each seal carry two sections the Hawo parsers
// read: the sealing limits and the recording settings. A record's copy of
// the device shows them read-only: they document what held for its seals.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::hawo {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

// The limits of one sealer: the temperature in whole degrees, the contact
// pressure in whole newtons or (ValiPak) as a decimal number.
struct SealingLimits {
  ULONG temperature_minimum;
  ULONG temperature_maximum;
  UINT pressure_caption;
  double pressure_minimum;
  double pressure_maximum;
  bool decimal_pressure;
};

struct SealerSpec {
  const SealingLimits* limits;
  bool idle_time = false;         // the recording settings close a record after idling
  bool describe_on_update = false;  // an update describes settings older storages lack
};

class CDeviceHawoSealer : public kit::CKitDevice {
 public:
  CDeviceHawoSealer(const kit::ModelSpec& model, const SealerSpec& sealer) : CKitDevice(model), sealer_(sealer) {}

  // E_FAIL when the storage is not valid; a section that cannot be made is
  // left out. Values the sections hold stay.
  HRESULT WriteSettingSections(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT PrepareRecordDevice(const kelo::corelib::CKeloStorage& device_copy) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;

 private:
  const SealerSpec& sealer_;
};

// The ValiPak 480: the user chooses where the batch number comes from.
class CDeviceHawoValiPak480 : public CDeviceHawoSealer {
 public:
  using CDeviceHawoSealer::CDeviceHawoSealer;
  HRESULT WriteExtras(const kelo::corelib::CKeloStorage& storage) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

// The Hd 650 EcoPak: a TCP/IP link on port 4444.
class CDeviceHawoValiPak650 : public CDeviceHawoSealer {
 public:
  using CDeviceHawoSealer::CDeviceHawoSealer;
  HRESULT SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) override;
};

// The Hm 950 NanoPak: read from the CSV files it exports, when it is
// connected through the file transport.
class CDeviceHawoValiPak950 : public CDeviceHawoSealer {
 public:
  using CDeviceHawoSealer::CDeviceHawoSealer;
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;
};

// The sealer that hands its seals over on a USB stick: an update writes
// its sensors again, keeping what the storage holds.
class CDeviceHawoUsb : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

}  // namespace kelo::devices::hawo
