// The protocol_webeco module: the Webeco register poll class.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/webeco/protocol_webeco.h"
#include "protocols/webeco/protocol_state_webeco.h"

namespace {

class ComProtocolWebeco final : public CComProtocolObject<IProtocolWebeco> {
 public:
  ComProtocolWebeco() { SetState(new CProtocolStateWebeco); }
};

constexpr GUID LIBID_ProtocolWebeco = {0x7A2D40E9, 0x1B63, 0x4C8F, {0x95, 0x3E, 0x2F, 0xC7, 0x60, 0x0A, 0xD1, 0x54}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComProtocolWebeco,
    .prog_id = "Quorvane.Kelo.Protocol.Webeco.1",
    .version_independent_prog_id = "Quorvane.Kelo.Protocol.Webeco",
    .description = "Quorvane Kelo Protocol Webeco Class",
    .threading_model = "Both",
    .categories = kCategories,
    .category_count = std::size(kCategories),
    .type_library = &LIBID_ProtocolWebeco,
    .create = kelo::com::CreateComponent<ComProtocolWebeco>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
