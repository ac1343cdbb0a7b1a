// The device_tuttnauer_generic module: the Tuttnauer device class, its
// string table and the store manager of its device sections.
#include "contracts/class_registration.h"
#include "contracts/device_ids.h"
#include "devices/framework/store_manager_device.h"
#include "devices/tuttnauer/com_device_tuttnauer_generic.h"
#include "platform/com/module.h"

namespace {

KELO_DEVICE_STORE_MANAGER();

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, kelo::devices::CATID_KeloDeviceModule};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::devices::kDeviceTuttnauerGeneric, kCategories,
                       kelo::com::CreateComponent<CComDeviceTuttnauerGeneric>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
