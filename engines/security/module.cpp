// The security engine module: the engine, its session and the session's
// hash and message objects.
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "contracts/component_categories.h"
#include "contracts/engine_ids.h"
#include "engines/security/com_engine_security.h"
#include "engines/security/com_security_hash.h"
#include "engines/security/com_security_message.h"
#include "engines/security/com_security_session.h"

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

}  // namespace

KELO_DECLARE_MODULE(kClasses);
