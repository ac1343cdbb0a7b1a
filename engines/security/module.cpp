// The security engine module: the engine class and the session class.
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "contracts/component_categories.h"
#include "contracts/engine_ids.h"
#include "engines/security/com_engine_security.h"
#include "engines/security/com_security_session.h"

namespace {

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};
constexpr CATID kSessionCategories[] = {kelo::storage::CATID_KeloComponent};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::engines::kEngineSecurity, kEngineCategories,
                       kelo::com::CreateComponent<CComEngineSecurity>),
    kelo::Registration(kelo::engines::kSecuritySession, kSessionCategories,
                       kelo::com::CreateComponent<CComSecuritySession>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
