// The security engine module: the engine, its session and the session's
// hash and message objects, and the captions of its stores.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "platform/contracts/engine_ids.h"
#include "engines/security/com_engine_security.h"
#include "engines/security/com_security_hash.h"
#include "engines/security/com_security_message.h"
#include "engines/security/com_security_session.h"
#include "engines/security/store_manager_security_engine.h"

namespace kelo::security {

namespace {

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};
// The session and its objects: components, no further category.
constexpr CATID kSessionCategories[] = {kelo::storage::CATID_KeloComponent};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::engines::kEngineSecurity, kEngineCategories,
                       kelo::com::CreateComponent<CComEngineSecurity>),
    kelo::Registration(kelo::engines::kSecuritySession, kSessionCategories,
                       kelo::com::CreateComponent<CComSecuritySession>),
    kelo::Registration(kelo::engines::kSecurityHash, kSessionCategories,
                       kelo::com::CreateComponent<CComSecurityHash>),
    kelo::Registration(kelo::engines::kSecurityMessage, kSessionCategories,
                       kelo::com::CreateComponent<CComSecurityMessage>),
};

// The store manager is in place for as long as the module is loaded.
struct StoreManagerLifetime {
  StoreManagerLifetime() { kelo::security::InstallSecurityStoreManager(); }
  ~StoreManagerLifetime() { kelo::store::ReleaseModuleStoreManager(); }
} store_manager_lifetime;

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::security
