// The protocol_modbus module: the ModBus text command class.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/modbus/protocol_modbus.h"
#include "protocols/modbus/protocol_state_modbus.h"

namespace {

class ComProtocolModBus final : public CComProtocolObject<IProtocolModBus> {
 public:
  ComProtocolModBus() { SetState(new CProtocolStateModBus); }
};

constexpr GUID LIBID_ProtocolModBus = {0x2F6A9C14, 0xD385, 0x4B7E, {0x91, 0x0C, 0x5E, 0xA2, 0x47, 0xB8, 0x3D, 0x6F}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComProtocolModBus,
    .prog_id = "Quorvane.Kelo.Protocol.ModBus.1",
    .version_independent_prog_id = "Quorvane.Kelo.Protocol.ModBus",
    .description = "Quorvane Kelo Protocol ModBus Class",
    .threading_model = "Both",
    .categories = kCategories,
    .category_count = std::size(kCategories),
    .type_library = &LIBID_ProtocolModBus,
    .create = kelo::com::CreateComponent<ComProtocolModBus>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
