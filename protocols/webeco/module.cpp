// The protocol_webeco module: the Webeco register poll class.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/webeco/protocol_webeco.h"
#include "protocols/webeco/protocol_state_webeco.h"

namespace kelo::webeco {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

class ComProtocolWebeco final : public CComProtocolObject<IProtocolWebeco> {
 public:
  ComProtocolWebeco() { SetState(MakeManaged<CProtocolStateWebeco>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolWebeco, kCategories, kelo::com::CreateComponent<ComProtocolWebeco>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::webeco
