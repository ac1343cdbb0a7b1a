// The export engine module: one class of the engine category.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "engines/export/com_engine_export.h"
#include "platform/contracts/component_categories.h"

namespace kelo::engines {
namespace {

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloEngineModule};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kEngineExport, kEngineCategories, kelo::com::CreateComponent<CComEngineExport>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::engines
