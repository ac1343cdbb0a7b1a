// The protocol_biotool module: the Biotool identify and read dialogue.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/biotool/protocol_biotool.h"
#include "protocols/biotool/protocol_state_biotool.h"
#include "protocols/framework/com_protocol.h"

namespace {

class ComProtocolBiotool final : public CComProtocolObject<IProtocolBiotool> {
 public:
  ComProtocolBiotool() { SetState(new CProtocolStateBiotool); }
};

constexpr GUID LIBID_ProtocolBiotool = {0x3F6B2C71, 0x8D4E, 0x4A09, {0xB5, 0x1C, 0x62, 0xE8, 0x0D, 0x47, 0x9A, 0x13}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    {
        .clsid = CLSID_ComProtocolBiotool,
        .prog_id = "Quorvane.Kelo.Protocol.Biotool.1",
        .version_independent_prog_id = "Quorvane.Kelo.Protocol.Biotool",
        .description = "Quorvane Kelo Protocol Biotool Class",
        .threading_model = "Both",
        .categories = kCategories,
        .category_count = std::size(kCategories),
        .type_library = &LIBID_ProtocolBiotool,
        .create = kelo::com::CreateComponent<ComProtocolBiotool>,
    },
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
