// CShellComDevice: the one COM class of a device module on the shell. A
// module is its identity row (platform/contracts/device_module_identities.h), its
// model table and whether it hands Control to its parser; the class answers
// the module's own dual interface (its IID from the identity row), IDevice3,
// IDevice2 and IDevice as the framework's device class does.
//
//   using CComDeviceDuerrGeneric =
//       shell::CShellComDevice<ShellModuleIndex("device_duerr_generic"), &duerr::ModelTable, shell::kForwardControl>;
//   KELO_SHELL_DEVICE_MODULE(CComDeviceDuerrGeneric);   // in the module's one source
//
// Connect refuses a device whose connection names a protocol class that is
// not installed, and says so in the device's message, naming the class: the
// transport would otherwise run without it and read nothing.
//
// Every call comes from the devices engine, which serialises them; the
// storage kept here (the one the transport was last made from) is only read
// by those calls.
#pragma once

#include <cstddef>
#include <span>

#include "platform/contracts/device_module_identities.h"
#include "devices/module_kit/kit_com_device.h"

namespace kelo::devices::shell {

template <std::size_t kModule>
struct IDeviceShellModule : IDevice3 {
  static_assert(kModule < std::size(kShellModules), "the deliverable has no identity row");
  static constexpr IID kIid = kShellModules[kModule].interface_id;
  using Base = IDevice3;
};

enum ControlMode { kRefuseControl, kForwardControl };

// The message of a device whose protocol is missing; S_OK when the device
// names none or its protocol can be created, else E_FAIL.
HRESULT CheckProtocolInstalled(const kelo::corelib::CKeloStorage& device);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
template <std::size_t kModule, std::span<const DeviceModelEntry> (*kModelTable)(), ControlMode kControl>
class CShellComDevice : public CComDeviceBase<CShellComDevice<kModule, kModelTable, kControl>,
                                              IDeviceShellModule<kModule>> {
  using Base = CComDeviceBase<CShellComDevice, IDeviceShellModule<kModule>>;

 public:
  static constexpr const DeviceModuleIdentity& kIdentity = kShellModules[kModule];

  std::span<const DeviceModelEntry> GetModelTable() override { return kModelTable(); }

  HRESULT Create(IDispatch* storage) override { return Keep(storage, Base::Create(storage)); }
  HRESULT SetStorage(IDispatch* storage) override { return Keep(storage, Base::SetStorage(storage)); }
  HRESULT ResetConnection(IDispatch* storage) override { return Keep(storage, Base::ResetConnection(storage)); }
  HRESULT Connect() override {
    if (HRESULT hr = kelo::com::Guard([&] { return CheckProtocolInstalled(storage_); }); FAILED(hr)) return hr;
    return Base::Connect();
  }
  HRESULT Control(VARIANT hint, VARIANT in, VARIANT* out) override {
    if constexpr (kControl == kRefuseControl) {
      return Base::Control(hint, in, out);
    } else {
      return kelo::com::Guard([&] { return this->ForwardRequest(hint, in, out); });
    }
  }

 private:
  HRESULT Keep(IDispatch* storage, HRESULT hr) {
    storage_ = SUCCEEDED(hr) ? kelo::corelib::CKeloStorage(storage) : kelo::corelib::CKeloStorage();
    return hr;
  }

  kelo::corelib::CKeloStorage storage_;
};
#pragma GCC diagnostic pop

}  // namespace kelo::devices::shell

// The module's registration: the class in the component and device-module
// categories under its identity row, and the store manager of its sections.
#define KELO_SHELL_DEVICE_MODULE(ComClass) \
  KELO_KIT_DEVICE_MODULE(::kelo::devices::IdentityOf(ComClass::kIdentity), ComClass)
