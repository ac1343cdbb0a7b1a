// The protocol_euronda module: the Euronda autoclave class.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/euronda/protocol_euronda.h"
#include "protocols/euronda/protocol_state_euronda.h"
#include "protocols/framework/com_protocol.h"

namespace {

class ComProtocolEuronda final : public CComProtocolObject<IProtocolEuronda> {
 public:
  ComProtocolEuronda() { SetState(new CProtocolStateEuronda); }
};

constexpr GUID LIBID_ProtocolEuronda = {0x8B3F2D61, 0x57C9, 0x4E0A, {0xB4, 0x6E, 0x1D, 0x93, 0x2A, 0xC7, 0x05, 0x58}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComProtocolEuronda,
    .prog_id = "Quorvane.Kelo.Protocol.Euronda.1",
    .version_independent_prog_id = "Quorvane.Kelo.Protocol.Euronda",
    .description = "Quorvane Kelo Protocol Euronda Class",
    .threading_model = "Both",
    .categories = kCategories,
    .category_count = std::size(kCategories),
    .type_library = &LIBID_ProtocolEuronda,
    .create = kelo::com::CreateComponent<ComProtocolEuronda>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
