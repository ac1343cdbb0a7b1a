// The data-stock engine module: one class of the engine category.
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "engines/data_stock/com_engine_data_stock.h"
#include "platform/com/module.h"

namespace kelo::data_stock {

namespace {

using namespace kelo::engines;

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloEngineModule};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kEngineDataStock, kEngineCategories, kelo::com::CreateComponent<CComEngineDataStock>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::data_stock
