// The protocol_sirona_dac module: the universal and the DAC 2000 classes.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/sirona_dac/protocol_sirona_dac.h"
#include "protocols/sirona_dac/protocol_state_dac.h"
#include "protocols/sirona_dac/protocol_state_dac_universal.h"

namespace kelo::sirona_dac {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

class ComProtocolDacUniversal final : public CComProtocolObject<IProtocolDac> {
 public:
  ComProtocolDacUniversal() {
    SetState(MakeManaged<CProtocolStateDacUniversal>());
    GetState()->Reset();
  }
};

class ComProtocolDac2000 final : public CComProtocolObject<IProtocolDac> {
 public:
  ComProtocolDac2000() { SetState(MakeManaged<CProtocolStateDac2000>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolDacUniversal, kCategories,
                       kelo::com::CreateComponent<ComProtocolDacUniversal>),
    kelo::Registration(kelo::protocols::kProtocolDac2000, kCategories, kelo::com::CreateComponent<ComProtocolDac2000>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::sirona_dac
