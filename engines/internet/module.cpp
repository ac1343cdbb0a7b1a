// The internet engine module: one class of the engine category.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "engines/internet/com_engine_internet.h"
#include "platform/contracts/component_categories.h"

namespace kelo::engines {

using kelo::internet::CComEngineInternet;

namespace {

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloEngineModule};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kEngineInternet, kEngineCategories, kelo::com::CreateComponent<CComEngineInternet>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::engines
