// The models of the W&H device module, in the order they are listed: the
// Lisa sterilisers, the Assistina handpiece maintenance unit, the Lisa
// Remote Plus and Lara read from exported files, the Teon washers that
// Zared builds (over KS XML and over XKM) and the Lisa 517 read with the
// RS data parser.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::wnh {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

// The Assistina: polled over a serial line at 115200 baud, sending on CTS.
class CDeviceWnhAssistina : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) override;
  HRESULT ApplyConnectionDefaults(kelo::store::CKeloStoreDeviceConnection* connection) override;
};

// The Lisa Remote Plus and the Lara: exported HTML files, each read once a
// marker file says it is complete.
class CDeviceWnhLiLa : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;
};

// The Teon (+) over KS XML: the web interface on port 80.
class CDeviceWnhKsXmlTeon : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
};

// The Teon (+)(3200) over XKM: the web interface on port 443. An update
// moves the mode and password that older storages kept with the socket
// into the protocol parameters.
class CDeviceWnhXkmTeon : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) override;
  HRESULT ApplyConnectionDefaults(kelo::store::CKeloStoreDeviceConnection* connection) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;

  // Without forced, the port and the language stay where they have a value;
  // the mode and the link caption are always set.
  static void ApplySocketDefaults(CKeloStoreDeviceConnectionParametersSocket& socket, bool forced);
};

// The Lisa 517 read with the RS data parser, at 38400 baud.
class CDeviceWnhRsData : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) override;
};

}  // namespace kelo::devices::wnh
