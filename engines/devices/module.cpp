// The devices engine module: one engine class, and the module's store
// manager from the moment it is loaded.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "engines/devices/com_engine_devices.h"
#include "engines/devices/devices_texts.h"
#include "platform/contracts/component_categories.h"
#include "store/kelo_store_manager.h"

namespace kelo::devices_engine {

namespace {

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::engines::kEngineDevices, kEngineCategories,
                       kelo::com::CreateComponent<CComEngineDevices>)};

struct StoreManagerLifetime {
  StoreManagerLifetime() { InstallDevicesStoreManager(); }
  ~StoreManagerLifetime() { kelo::store::ReleaseModuleStoreManager(); }
} store_manager_lifetime;

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::devices_engine
