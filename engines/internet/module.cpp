// The internet engine module: one class of the engine category.
#include <iterator>

#include "platform/com/module.h"
#include "engines/internet/com_engine_internet.h"
#include "contracts/component_categories.h"

namespace {

using namespace kelo::engines;

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloEngineModule};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComEngineInternet,
    .prog_id = kEngineInternetProgId,
    .version_independent_prog_id = kEngineInternetCurrentProgId,
    .description = kEngineInternetDescription,
    .threading_model = "Both",
    .categories = kEngineCategories,
    .category_count = std::size(kEngineCategories),
    .type_library = &LIBID_KeloEngineInternet,
    .create = kelo::com::CreateComponent<CComEngineInternet>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
