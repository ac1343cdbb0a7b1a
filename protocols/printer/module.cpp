// The protocol_printer module: the printer emulation class.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/printer/protocol_printer.h"
#include "protocols/printer/protocol_state_printer.h"

namespace kelo::printer_protocol {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

class ComProtocolPrinter final : public CComProtocolObject<IProtocolPrinter> {
 public:
  ComProtocolPrinter() { SetState(MakeManaged<CProtocolStatePrinter>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolPrinter, kCategories, kelo::com::CreateComponent<ComProtocolPrinter>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::printer_protocol
