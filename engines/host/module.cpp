// The engine host module: one class, and the registration of the engine
// component category.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "engines/host/com_engines.h"
#include "platform/contracts/component_categories.h"

namespace kelo::engines {
namespace {

constexpr CATID kHostCategories[] = {kelo::storage::CATID_KeloComponent};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kEngines, kHostCategories, kelo::com::CreateComponent<CComEngines>)};

constexpr kelo::com::CategoryInfo kCategories[] = {
    {CATID_KeloEngineModule, kEngineCategoryLocale, kEngineCategoryDescription}};

}  // namespace

KELO_DECLARE_MODULE_WITH_CATEGORIES(kClasses, kCategories);

}  // namespace kelo::engines
