// The export engine module: one class of the engine category.
#include <iterator>

#include "platform/com/module.h"
#include "engines/export/com_engine_export.h"
#include "contracts/component_categories.h"

namespace {

using namespace kelo::engines;

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloEngineModule};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComEngineExport,
    .prog_id = kEngineExportProgId,
    .version_independent_prog_id = kEngineExportCurrentProgId,
    .description = kEngineExportDescription,
    .threading_model = "Both",
    .categories = kEngineCategories,
    .category_count = std::size(kEngineCategories),
    .type_library = &LIBID_KeloEngineExport,
    .create = kelo::com::CreateComponent<CComEngineExport>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
