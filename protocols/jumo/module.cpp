// The protocol_jumo module: the Jumo Modbus RTU class.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/jumo/protocol_jumo.h"
#include "protocols/jumo/protocol_state_jumo.h"

namespace kelo::jumo {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

class ComProtocolJumo final : public CComProtocolObject<IProtocolJumo> {
 public:
  ComProtocolJumo() { SetState(MakeManaged<CProtocolStateJumo>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolJumo, kCategories, kelo::com::CreateComponent<ComProtocolJumo>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::jumo
