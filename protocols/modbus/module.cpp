// The protocol_modbus module: the ModBus text command class.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/modbus/protocol_modbus.h"
#include "protocols/modbus/protocol_state_modbus.h"
#include "protocols/modbus/refusal_texts.h"

namespace kelo::modbus {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

KELO_STRING_TABLE(kRefusalTexts);
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kRefusalTextsEnglish);
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kRefusalTextsGerman);

class ComProtocolModBus final : public CComProtocolObject<IProtocolModBus> {
 public:
  ComProtocolModBus() { SetState(MakeManaged<CProtocolStateModBus>()); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolModBus, kCategories, kelo::com::CreateComponent<ComProtocolModBus>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::modbus
