// The protocol_sirona module: the Sirona value poll.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/sirona/protocol_sirona.h"
#include "protocols/sirona/protocol_state_sirona.h"

namespace {

class ComProtocolSirona final : public CComProtocolObject<IProtocolSirona> {
 public:
  ComProtocolSirona() { SetState(new CProtocolStateSirona); }
};

constexpr GUID LIBID_ProtocolSirona = {0x5C2E9A40, 0x1B7D, 0x4F63, {0x8A, 0x2E, 0x94, 0x0B, 0x6D, 0x3C, 0x71, 0xE5}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    {
        .clsid = CLSID_ComProtocolSirona,
        .prog_id = "Quorvane.Kelo.Protocol.Sirona.1",
        .version_independent_prog_id = "Quorvane.Kelo.Protocol.Sirona",
        .description = "Quorvane Kelo Protocol Sirona Class",
        .threading_model = "Both",
        .categories = kCategories,
        .category_count = std::size(kCategories),
        .type_library = &LIBID_ProtocolSirona,
        .create = kelo::com::CreateComponent<ComProtocolSirona>,
    },
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
