// The device framework's test device module as a plug-in of the device
// module category, so that the engine finds and creates it by class id.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/testing/test_device.h"
#include "platform/contracts/component_categories.h"

namespace {

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, kelo::devices::CATID_KeloDeviceModule};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_DeviceTest,
    .prog_id = "Kelo.Test.Device.1",
    .version_independent_prog_id = "Kelo.Test.Device",
    .description = "Kelo Test Device Class",
    .categories = kCategories,
    .category_count = std::size(kCategories),
    .programmable = false,
    .create = kelo::com::CreateComponent<CComDeviceTest>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
