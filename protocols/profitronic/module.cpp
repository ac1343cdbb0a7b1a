// The protocol_profitronic module: the Profitronic controller dialogue.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/profitronic/protocol_profitronic.h"
#include "protocols/profitronic/protocol_state_profitronic.h"

namespace kelo::profitronic {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

class ComProtocolProfitronic final : public CComProtocolObject<IProtocolProfitronic> {
 public:
  ComProtocolProfitronic() { SetState(MakeManaged<CProtocolStateProfitronic>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolProfitronic, kCategories,
                       kelo::com::CreateComponent<ComProtocolProfitronic>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::profitronic
