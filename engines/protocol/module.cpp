// The audit-trail engine module: one engine class, and the module's store
// manager from the moment it is loaded.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_ids.h"
#include "engines/protocol/protocol_texts.h"
#include "platform/contracts/component_categories.h"
#include "store/kelo_store_manager.h"

namespace kelo::protocol {
namespace {

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::engines::kEngineProtocol, kEngineCategories,
                       kelo::com::CreateComponent<CComEngineProtocol>)};

struct StoreManagerLifetime {
  StoreManagerLifetime() { InstallProtocolStoreManager(); }
  ~StoreManagerLifetime() { kelo::store::ReleaseModuleStoreManager(); }
} store_manager_lifetime;

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::protocol
