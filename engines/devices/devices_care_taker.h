// The devices engine's jobs: the check-up lets each configured device
// module check its connection, the maintenance lets it bring its device
// storage up to date. A job works on fresh module instances made for the
// call, never on the device objects the engine keeps, and asks its host
// for the device list through OnRequest.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/notices/notice.h"
#include "engines/framework/engine_care_taker.h"
#include "platform/contracts/device_interfaces.h"

namespace kelo::devices_engine {

class CComEngineDevices;

class CDevicesCareTaker : public kelo::engines::CEngineCareTaker<CComEngineDevices> {
 public:
  bool Run() override;

 protected:
  virtual bool ProcessDevice(kelo::devices::IDevice*, const kelo::corelib::CKeloStorage&) { return false; }

 private:
  kelo::corelib::CKeloStorage RequestDeviceList();
  bool ProcessStorage(const kelo::corelib::CKeloStorage& device);
};

class CDevicesCareTakerCheckUp : public CDevicesCareTaker {
 protected:
  bool ProcessDevice(kelo::devices::IDevice* module, const kelo::corelib::CKeloStorage& device) override;
};

class CDevicesCareTakerMaintenance : public CDevicesCareTaker {
 public:
  bool Run() override;

 protected:
  bool ProcessDevice(kelo::devices::IDevice* module, const kelo::corelib::CKeloStorage& device) override;
};

// IKeloCareTaker::Run of the engine. The caller holds no engine lock: the
// host answering OnRequest may call the engine.
HRESULT RunCareTaker(CComEngineDevices& engine, const VARIANT& type, const VARIANT& argument,
                     const VARIANT& extra, const VARIANT& notice, VARIANT* result);

}  // namespace kelo::devices_engine
