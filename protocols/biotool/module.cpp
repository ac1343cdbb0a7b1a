// The protocol_biotool module: the Biotool identify and read dialogue.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/biotool/protocol_biotool.h"
#include "protocols/biotool/protocol_state_biotool.h"
#include "protocols/framework/com_protocol.h"

namespace kelo::biotool {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

class ComProtocolBiotool final : public CComProtocolObject<IProtocolBiotool> {
 public:
  // Each component gets a freshly made state of its own, so its buffer, timers and dialogue step
  // belong to it alone and begin at StateStart.
  ComProtocolBiotool() { SetState(MakeManaged<CProtocolStateBiotool>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

// The row ties the identity kept in the protocol ids to both categories and the factory; a further
// class in this module needs a row here.
constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolBiotool, kCategories, kelo::com::CreateComponent<ComProtocolBiotool>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::biotool
