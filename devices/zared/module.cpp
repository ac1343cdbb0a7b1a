// The device_zared_generic module: the Zared device class, its string table
// and the store manager of its device sections.
#include "platform/com/module.h"
#include "contracts/device_ids.h"
#include "devices/framework/store_manager_device.h"
#include "devices/zared/com_device_zared_generic.h"

namespace {

KELO_DEVICE_STORE_MANAGER();

constexpr CATID kCategories[] = {kelo::devices::zared::CATID_KeloComponentDevice,
                                 kelo::devices::CATID_KeloDeviceModule};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComDeviceZaredGeneric,
    .prog_id = "Quorvane.Kelo.Device.Zared.Generic.1",
    .version_independent_prog_id = "Quorvane.Kelo.Device.Zared.Generic",
    .description = "Quorvane Kelo Device Zared Generic Class",
    .threading_model = "Both",
    .categories = kCategories,
    .category_count = std::size(kCategories),
    .type_library = &LIBID_DEVICEMIELEGENERICLib,
    .create = kelo::com::CreateComponent<CComDeviceZaredGeneric>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
