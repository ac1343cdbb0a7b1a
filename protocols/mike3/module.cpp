// The protocol_mike3 module: the Mike3 washer poll.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/mike3/protocol_mike3.h"
#include "protocols/mike3/protocol_state_mike3.h"

namespace {

class ComProtocolMike3 final : public CComProtocolObject<IProtocolMike3> {
 public:
  ComProtocolMike3() { SetState(new CProtocolStateMike3); }
};

constexpr GUID LIBID_ProtocolMike3 = {0x6A0C51E4, 0x2F7B, 0x4D38, {0x9E, 0x41, 0x7C, 0x05, 0xB2, 0x93, 0x1D, 0x6F}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    {
        .clsid = CLSID_ComProtocolMike3,
        .prog_id = "Quorvane.Kelo.Protocol.Mike3.1",
        .version_independent_prog_id = "Quorvane.Kelo.Protocol.Mike3",
        .description = "Quorvane Kelo Protocol Mike3 Class",
        .threading_model = "Both",
        .categories = kCategories,
        .category_count = std::size(kCategories),
        .type_library = &LIBID_ProtocolMike3,
        .create = kelo::com::CreateComponent<ComProtocolMike3>,
    },
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
