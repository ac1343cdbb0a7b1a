// The protocol_euronda module: the Euronda autoclave class.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/euronda/protocol_euronda.h"
#include "protocols/euronda/protocol_state_euronda.h"
#include "protocols/framework/com_protocol.h"

namespace kelo::euronda {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

// Every object gets a state of its own on construction, so two instances share neither the receive
// buffer nor the step they are at.
class ComProtocolEuronda final : public CComProtocolObject<IProtocolEuronda> {
 public:
  ComProtocolEuronda() { SetState(MakeManaged<CProtocolStateEuronda>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

// Ties the identity in kProtocolEuronda to the categories and to the function that creates the
// object; a further class of this module would need its own entry here.
constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolEuronda, kCategories, kelo::com::CreateComponent<ComProtocolEuronda>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::euronda
