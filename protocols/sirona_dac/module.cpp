// The protocol_sirona_dac module: the universal and the DAC 2000 classes.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/sirona_dac/protocol_sirona_dac.h"
#include "protocols/sirona_dac/protocol_state_dac.h"
#include "protocols/sirona_dac/protocol_state_dac_universal.h"

namespace {

class ComProtocolDacUniversal final : public CComProtocolObject<IProtocolDac> {
 public:
  ComProtocolDacUniversal() {
    SetState(new CProtocolStateDacUniversal);
    GetState()->Reset();
  }
};

class ComProtocolDac2000 final : public CComProtocolObject<IProtocolDac> {
 public:
  ComProtocolDac2000() { SetState(new CProtocolStateDac2000); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    {
        .clsid = CLSID_ComProtocolDacUniversal,
        .prog_id = "Quorvane.Kelo.Protocol.Dac.Universal.1",
        .version_independent_prog_id = "Quorvane.Kelo.Protocol.Dac.Universal",
        .description = "Quorvane Kelo Protocol Sirona Dac Universal Class",
        .threading_model = "Both",
        .categories = kCategories,
        .category_count = std::size(kCategories),
        .type_library = &LIBID_ProtocolDac,
        .create = kelo::com::CreateComponent<ComProtocolDacUniversal>,
    },
    {
        .clsid = CLSID_ComProtocolDac2000,
        .prog_id = "Quorvane.Kelo.Protocol.Dac.2000.1",
        .version_independent_prog_id = "Quorvane.Kelo.Protocol.Dac.2000",
        .description = "Quorvane Kelo Protocol Sirona Dac 2000 Class",
        .threading_model = "Both",
        .categories = kCategories,
        .category_count = std::size(kCategories),
        .type_library = &LIBID_ProtocolDac,
        .create = kelo::com::CreateComponent<ComProtocolDac2000>,
    },
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
