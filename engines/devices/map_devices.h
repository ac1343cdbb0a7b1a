// The device objects that the devices engine keeps: CDevice holds one
// device module and whether the engine listens to it and has connected it;
// CMapDevices keys them by the device key (the text that names the
// device's folder).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/contracts/device_interfaces.h"

namespace kelo::devices_engine {

class CDevice : public kelo::corelib::CManagedObject {
 public:
  explicit CDevice(kelo::devices::IDevice* module) : module_(module) {}
  // Disconnects first: the module's reader thread is stopped and joined
  // before the module is released.
  ~CDevice() override;

  kelo::devices::IDevice* GetModule() const { return module_.Get(); }
  bool IsConnected() const { return (state_ & kConnected) != 0; }
  bool IsAdvised() const { return (state_ & kAdvised) != 0; }

  // Each answers the state it reached: advised, not advised, connected,
  // not connected.
  bool Advise(IUnknown* sink);
  bool Unadvise();
  bool Connect(IUnknown* sink);
  bool Disconnect();

 private:
  enum : ULONG { kConnected = 1, kAdvised = 2 };
  static constexpr DWORD kNoCookie = 0xFEFEFEFE;

  CComPtr<kelo::devices::IDevice> module_;
  DWORD cookie_ = kNoCookie;
  ULONG state_ = 0;
};

class CMapDevices : public kelo::corelib::CManagedObject {
 public:
  kelo::corelib::CManagedObjectPtr<CDevice> Lookup(const std::string& key) const;
  // Only when the key is absent; a null device is ignored.
  void Add(const std::string& key, CDevice* device);
  // The removed device (or none), so that the caller decides where the
  // last reference goes.
  kelo::corelib::CManagedObjectPtr<CDevice> Remove(const std::string& key);
  // Every device, handed over to the caller in key order.
  std::vector<kelo::corelib::CManagedObjectPtr<CDevice>> TakeAll();

 private:
  std::map<std::string, kelo::corelib::CManagedObjectPtr<CDevice>> devices_;
};

}  // namespace kelo::devices_engine
