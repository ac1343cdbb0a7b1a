// The protocol_printer module: the printer emulation class.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/printer/protocol_printer.h"
#include "protocols/printer/protocol_state_printer.h"

namespace {

class ComProtocolPrinter final : public CComProtocolObject<IProtocolPrinter> {
 public:
  ComProtocolPrinter() { SetState(new CProtocolStatePrinter); }
};

constexpr GUID LIBID_ProtocolPrinter = {0x4DD1B568, 0x2AE4, 0x48FD, {0xA8, 0x90, 0x7A, 0x9E, 0x5A, 0xF3, 0x49, 0x1B}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComProtocolPrinter,
    .prog_id = "Quorvane.Kelo.Protocol.Printer.1",
    .version_independent_prog_id = "Quorvane.Kelo.Protocol.Printer",
    .description = "Quorvane Kelo Protocol Printer Class",
    .threading_model = "Both",
    .categories = kCategories,
    .category_count = std::size(kCategories),
    .type_library = &LIBID_ProtocolPrinter,
    .create = kelo::com::CreateComponent<ComProtocolPrinter>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
