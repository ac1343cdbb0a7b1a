// The models of the Sirona device module, in the order they are listed:
// the SIROCLAVE and SIROMINI sterilisers and the DAC 2000 and DAC Universal
// polled over a serial line, the DAC Universal with printer output, the
// DAC Professional, the USB variants, the DAC Universal Touch (polled over
// the network) and its text log, and the S1, S2 and S3 Pureclave; last the
// hidden DAC Universal from firmware 3.4.30, which serves stored devices.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::sirona {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

// The DAC Universal Touch: polled over UDP on port 7777 when it is
// connected through the socket transport.
class CDeviceSironaDacMk4 : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) override;
  HRESULT ApplyConnectionDefaults(kelo::store::CKeloStoreDeviceConnection* connection) override;
};

// The DAC Professional: its serial line needs the control lines on.
class CDeviceSironaDacProfessional : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
};

// The USB variants: files the unit wrote onto a stick, picked out by the
// unit's name in their text.
class CDeviceSironaUsb : public kit::CKitDevice {
 public:
  CDeviceSironaUsb(const kit::ModelSpec& model, const char* sniffer) : CKitDevice(model), sniffer_(sniffer) {}
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;

 private:
  const char* sniffer_;
};

// The Pureclave: the LiLa HTML exports.
class CDeviceSironaPure : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;
};

}  // namespace kelo::devices::sirona
