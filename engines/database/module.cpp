// The record database engine module: one engine class, and the module's
// store manager from the moment it is loaded.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "engines/database/com_engine_database.h"
#include "engines/database/database_ids.h"
#include "engines/database/database_texts.h"
#include "platform/contracts/component_categories.h"
#include "store/kelo_store_manager.h"

namespace kelo::database {
namespace {

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::engines::kEngineDatabase, kEngineCategories,
                       kelo::com::CreateComponent<CComEngineDatabase>)};

struct StoreManagerLifetime {
  StoreManagerLifetime() { InstallDatabaseStoreManager(); }
  ~StoreManagerLifetime() { kelo::store::ReleaseModuleStoreManager(); }
} store_manager_lifetime;

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::database
