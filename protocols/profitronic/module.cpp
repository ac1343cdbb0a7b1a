// The protocol_profitronic module: the Profitronic controller dialogue.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/profitronic/protocol_profitronic.h"
#include "protocols/profitronic/protocol_state_profitronic.h"

namespace {

class ComProtocolProfitronic final : public CComProtocolObject<IProtocolProfitronic> {
 public:
  ComProtocolProfitronic() { SetState(new CProtocolStateProfitronic); }
};

constexpr GUID LIBID_ProtocolProfitronic = {0x3E8D6B15, 0xC4A2, 0x4F07, {0x8B, 0x5E, 0x19, 0xD2, 0x6C, 0x70, 0xA3, 0x44}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    {
        .clsid = CLSID_ComProtocolProfitronic,
        .prog_id = "Quorvane.Kelo.Protocol.Profitronic.1",
        .version_independent_prog_id = "Quorvane.Kelo.Protocol.Profitronic",
        .description = "Quorvane Kelo Protocol Profitronic Class",
        .threading_model = "Both",
        .categories = kCategories,
        .category_count = std::size(kCategories),
        .type_library = &LIBID_ProtocolProfitronic,
        .create = kelo::com::CreateComponent<ComProtocolProfitronic>,
    },
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
