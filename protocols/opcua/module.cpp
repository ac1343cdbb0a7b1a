// The protocol_opcua module: the OPC UA client of the steriliser parsers.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/opcua/obstacle_texts.h"
#include "protocols/opcua/protocol_opcua.h"
#include "protocols/opcua/protocol_state_opcua.h"

namespace kelo::opcua_protocol {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

// The French texts form the base table; the two translations carry the same ids.
KELO_STRING_TABLE(kObstacleTexts);
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kObstacleTextsEnglish);
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kObstacleTextsGerman);

class ComProtocolOpcUa final : public CComProtocolObject<IProtocolOpcUa> {
 public:
  // The state is set on construction, so each component starts with a state of its own.
  ComProtocolOpcUa() { SetState(MakeManaged<CProtocolStateOpcUa>()); }
};

// The one row below registers its class under both categories.
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

// CreateComponent names the class to build, so a further protocol in this module needs a row of
// its own here.
constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolOpcUa, kCategories, kelo::com::CreateComponent<ComProtocolOpcUa>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::opcua_protocol
