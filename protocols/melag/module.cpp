// The protocol_melag module: the Melag sealer class.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/melag/protocol_melag.h"
#include "protocols/melag/protocol_state_melag.h"

namespace {

class ComProtocolMelag final : public CComProtocolObject<IProtocolMelag> {
 public:
  ComProtocolMelag() { SetState(new CProtocolStateMelag); }
};

constexpr GUID LIBID_ProtocolMelag = {0x5C0E7B0A, 0x3E44, 0x4D51, {0x9A, 0x1F, 0x6B, 0x2C, 0x8D, 0x14, 0x70, 0xA3}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComProtocolMelag,
    .prog_id = "Quorvane.Kelo.Protocol.Melag.1",
    .version_independent_prog_id = "Quorvane.Kelo.Protocol.Melag",
    .description = "Quorvane Kelo Protocol Melag Class",
    .threading_model = "Both",
    .categories = kCategories,
    .category_count = std::size(kCategories),
    .type_library = &LIBID_ProtocolMelag,
    .create = kelo::com::CreateComponent<ComProtocolMelag>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
