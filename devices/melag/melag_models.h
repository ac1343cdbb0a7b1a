// The models of the Melag device module, in the order they are listed, and
// the families with hooks of their own: connection defaults that depend on
// the transport, the updates of older storages and the sealers' sections.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::melag {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

// Serial and TCP sterilisers: an update forces handshaking off and the
// control lines on, as a new device has them.
class CDeviceMelagGeneric : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

// Cycle files read from a folder and its subfolders.
class CDeviceMelagPremium : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
};

// The network box: a "TCP/IP" connection to port 65001 in mode 2; an
// update forces the mode and keeps an edited port.
class CDeviceMelagNetBox : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT UpdateSocketParameters(CKeloStoreDeviceConnectionParametersSocket& parameters) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

// HTML reports in a folder and its subfolders.
class CDeviceMelagHtml : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;
};

// Washer-disinfectors: an update brings the connection's parameters up to date.
class CDeviceMelagTherm : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

class CDeviceMelagThermSocket : public CDeviceMelagTherm {
 public:
  using CDeviceMelagTherm::CDeviceMelagTherm;
  HRESULT SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) override;
  HRESULT ApplyConnectionDefaults(kelo::store::CKeloStoreDeviceConnection* connection) override;
  HRESULT UpdateSocketParameters(CKeloStoreDeviceConnectionParametersSocket& parameters) override;
};

class CDeviceMelagThermFile : public CDeviceMelagTherm {
 public:
  using CDeviceMelagTherm::CDeviceMelagTherm;
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;
  HRESULT UpdateFileParameters(CKeloStoreDeviceConnectionParametersFile& parameters) override;
};

// MELAseal Pro: its own miscellaneous section; an update moves the sealing
// speed of older storages to dm/min.
class CDeviceMelagSealPro : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT WriteSettingSections(const kelo::corelib::CKeloStorage& storage) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;
};

// MELAseal 200 and 300: the framework's sealer section.
class CDeviceMelagSealTable : public kit::CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT WriteSettingSections(const kelo::corelib::CKeloStorage& storage) override;
};

// MELAseal 300: HTML reports, each file read to its end once.
class CDeviceMelagSeal300 : public CDeviceMelagSealTable {
 public:
  using CDeviceMelagSealTable::CDeviceMelagSealTable;
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;
};

}  // namespace kelo::devices::melag
