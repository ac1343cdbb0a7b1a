// The user engine module: the engine class and the session class, and the
// module's store manager from the moment it is loaded.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "platform/contracts/engine_ids.h"
#include "engines/user/com_engine_user.h"
#include "engines/user/com_user_session.h"
#include "engines/user/user_texts.h"
#include "store/kelo_store_manager.h"

namespace kelo::user {

namespace {

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};
constexpr CATID kSessionCategories[] = {kelo::storage::CATID_KeloComponent};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::engines::kEngineUser, kEngineCategories, kelo::com::CreateComponent<CComEngineUser>),
    kelo::Registration(kelo::engines::kUserSession, kSessionCategories,
                       kelo::com::CreateComponent<CComUserSession>),
};

struct StoreManagerLifetime {
  StoreManagerLifetime() { InstallUserStoreManager(); }
  ~StoreManagerLifetime() { kelo::store::ReleaseModuleStoreManager(); }
} store_manager_lifetime;

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::user
