// The device view module: the device view control, registered under the
// view components' category.
#include "platform/com/module.h"

#include "platform/contracts/component_categories.h"
#include "platform/contracts/view_ids.h"
#include "views/device/device_view.h"

namespace kelo::views::device {

namespace {

// An array with static storage, because the class entry below keeps a pointer to it.
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

// The entry refers to its categories and its type library id by address, so both must outlive the
// module's registration. "Both" lets single-threaded and multithreaded apartments create the
// control directly, without a proxy.
constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = kelo::views::CLSID_ComGuiDeviceView,
     .prog_id = kelo::views::kDeviceView.prog_id,
     .version_independent_prog_id = kelo::views::kDeviceView.version_independent_prog_id,
     .description = kelo::views::kDeviceView.description,
     .threading_model = "Both",
     .categories = kCategories,
     .category_count = std::size(kCategories),
     .type_library = &kelo::views::LIBID_ViewDevice,
     .create = kelo::com::CreateComponent<kelo::views::device::CComGuiDeviceView>},
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::views::device
