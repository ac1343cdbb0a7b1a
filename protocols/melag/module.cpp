// The protocol_melag module: the Melag sealer class.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/melag/protocol_melag.h"
#include "protocols/melag/protocol_state_melag.h"

namespace kelo::melag {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

class ComProtocolMelag final : public CComProtocolObject<IProtocolMelag> {
 public:
  ComProtocolMelag() { SetState(MakeManaged<CProtocolStateMelag>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolMelag, kCategories, kelo::com::CreateComponent<ComProtocolMelag>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::melag
