// The device_zared_generic module: the Zared device class, its string table
// and the store manager of its device sections.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/store_manager_device.h"
#include "devices/zared/com_device_zared_generic.h"

namespace kelo::devices::zared {

namespace {

KELO_DEVICE_STORE_MANAGER();

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, kelo::devices::CATID_KeloDeviceModule};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::devices::kDeviceZaredGeneric, kCategories,
                       kelo::com::CreateComponent<CComDeviceZaredGeneric>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::devices::zared
