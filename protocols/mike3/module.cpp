// The protocol_mike3 module: the Mike3 washer poll.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/mike3/protocol_mike3.h"
#include "protocols/mike3/protocol_state_mike3.h"

namespace kelo::mike3 {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

class ComProtocolMike3 final : public CComProtocolObject<IProtocolMike3> {
 public:
  ComProtocolMike3() { SetState(MakeManaged<CProtocolStateMike3>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolMike3, kCategories, kelo::com::CreateComponent<ComProtocolMike3>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::mike3
