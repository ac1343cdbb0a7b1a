// The user engine module: the engine class and the session class, and the
// module's store manager from the moment it is loaded.
#include <iterator>

#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "contracts/user_interfaces.h"
#include "engines/user/com_engine_user.h"
#include "engines/user/com_user_session.h"
#include "engines/user/user_texts.h"
#include "store/kelo_store_manager.h"

namespace {

using namespace kelo::user;

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};
constexpr CATID kSessionCategories[] = {kelo::storage::CATID_KeloComponent};

constexpr kelo::com::ClassInfo kClasses[] = {
    {
        .clsid = CLSID_ComEngineUser,
        .prog_id = kEngineUserProgId,
        .version_independent_prog_id = kEngineUserCurrentProgId,
        .description = kEngineUserDescription,
        .threading_model = "Both",
        .categories = kEngineCategories,
        .category_count = std::size(kEngineCategories),
        .type_library = &LIBID_KeloEngineUser,
        .create = kelo::com::CreateComponent<CComEngineUser>,
    },
    {
        // Sessions are made by the engine; one made here stays empty.
        .clsid = CLSID_ComUserSession,
        .prog_id = kUserSessionProgId,
        .version_independent_prog_id = kUserSessionCurrentProgId,
        .description = kUserSessionDescription,
        .threading_model = "Both",
        .categories = kSessionCategories,
        .category_count = std::size(kSessionCategories),
        .type_library = &LIBID_KeloEngineUser,
        .create = kelo::com::CreateComponent<CComUserSession>,
    },
};

struct StoreManagerLifetime {
  StoreManagerLifetime() { InstallUserStoreManager(); }
  ~StoreManagerLifetime() { kelo::store::ReleaseModuleStoreManager(); }
} store_manager_lifetime;

}  // namespace

KELO_DECLARE_MODULE(kClasses);
