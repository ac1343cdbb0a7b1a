// The protocol_jumo module: the Jumo Modbus RTU class.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/jumo/protocol_jumo.h"
#include "protocols/jumo/protocol_state_jumo.h"

namespace {

class ComProtocolJumo final : public CComProtocolObject<IProtocolJumo> {
 public:
  ComProtocolJumo() { SetState(new CProtocolStateJumo); }
};

constexpr GUID LIBID_ProtocolJumo = {0x3F0B61C2, 0x8D47, 0x4E15, {0xA2, 0x6C, 0x51, 0x9E, 0x0D, 0x74, 0xB3, 0x28}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComProtocolJumo,
    .prog_id = "Quorvane.Kelo.Protocol.Jumo.1",
    .version_independent_prog_id = "Quorvane.Kelo.Protocol.Jumo",
    .description = "Quorvane Kelo Protocol Jumo Class",
    .threading_model = "Both",
    .categories = kCategories,
    .category_count = std::size(kCategories),
    .type_library = &LIBID_ProtocolJumo,
    .create = kelo::com::CreateComponent<ComProtocolJumo>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
