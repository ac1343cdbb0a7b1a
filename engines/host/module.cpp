// The engine host module: one class, and the registration of the engine
// component category.
#include <iterator>

#include "platform/com/module.h"
#include "engines/host/com_engines.h"
#include "contracts/component_categories.h"

namespace {

using namespace kelo::engines;

constexpr CATID kHostCategories[] = {kelo::storage::CATID_KeloComponent};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComEngines,
    .prog_id = kEnginesProgId,
    .version_independent_prog_id = kEnginesCurrentProgId,
    .description = kEnginesDescription,
    .threading_model = "Both",
    .categories = kHostCategories,
    .category_count = std::size(kHostCategories),
    .type_library = &LIBID_KeloEngines,
    .create = kelo::com::CreateComponent<CComEngines>,
}};

constexpr kelo::com::CategoryInfo kCategories[] = {
    {CATID_KeloEngineModule, kEngineCategoryLocale, kEngineCategoryDescription}};

}  // namespace

KELO_DECLARE_MODULE_WITH_CATEGORIES(kClasses, kCategories);
