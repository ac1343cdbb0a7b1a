// The property view module: the property view control, registered under
// the view components' category.
#include "platform/com/module.h"

#include "platform/contracts/component_categories.h"
#include "platform/contracts/view_ids.h"
#include "views/property/property_view.h"

namespace kelo::views::property {

namespace {

// The class entry below points at this array and counts it with std::size, so a category added
// here needs no second edit.
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

// "Both" lets COM create the control directly in the caller's apartment, single-threaded or
// multithreaded.
constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = kelo::views::CLSID_ComGuiPropertyView,
     .prog_id = kelo::views::kPropertyView.prog_id,
     .version_independent_prog_id = kelo::views::kPropertyView.version_independent_prog_id,
     .description = kelo::views::kPropertyView.description,
     .threading_model = "Both",
     .categories = kCategories,
     .category_count = std::size(kCategories),
     .type_library = &kelo::views::LIBID_ViewProperty,
     .create = kelo::com::CreateComponent<kelo::views::property::CComGuiPropertyView>},
};

}  // namespace

// The macro receives just this table, so a further class needs its own entry in kClasses.
KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::views::property
