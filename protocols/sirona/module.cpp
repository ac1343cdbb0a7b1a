// The protocol_sirona module: the Sirona value poll.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/sirona/protocol_sirona.h"
#include "protocols/sirona/protocol_state_sirona.h"

namespace kelo::sirona {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

class ComProtocolSirona final : public CComProtocolObject<IProtocolSirona> {
 public:
  ComProtocolSirona() { SetState(MakeManaged<CProtocolStateSirona>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolSirona, kCategories, kelo::com::CreateComponent<ComProtocolSirona>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::sirona
