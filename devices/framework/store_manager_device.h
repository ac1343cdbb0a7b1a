// The store manager of the device modules: which string of the module's
// table labels, formats or masks a property of the device-side sections.
// Every device module has the same table and installs one instance while
// it is loaded (KELO_DEVICE_STORE_MANAGER).
#pragma once

#include "store/kelo_store_manager.h"

namespace kelo::devices {

// The kind of a row that names a value text rather than a label, format or mask.
inline constexpr LONG kStoreTextValue = 0;

class CKeloStoreManagerDevice : public kelo::store::CKeloStoreManager {
 public:
  bool GetTable(const kelo::store::KeloStoreManagerEntry** entries, int* count) override;
};

namespace detail {
class [[gnu::visibility("hidden")]] DeviceStoreManagerRegistrar {
 public:
  DeviceStoreManagerRegistrar() {
    kelo::store::InstallModuleStoreManager(kelo::corelib::MakeManagedAs<kelo::store::CKeloStoreManager, CKeloStoreManagerDevice>());
  }
  ~DeviceStoreManagerRegistrar() { kelo::store::ReleaseModuleStoreManager(); }
};
}  // namespace detail

}  // namespace kelo::devices

#define KELO_DEVICE_STORE_MANAGER() \
  static ::kelo::devices::detail::DeviceStoreManagerRegistrar kelo_device_store_manager_
