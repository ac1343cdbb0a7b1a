// The protocol_http module: the web-interface protocol classes, each a
// protocol object over the state of its family (the generic class has
// none and does nothing).
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/com/module.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/http/answer_texts.h"
#include "protocols/http/family_states.h"
#include "protocols/http/protocol_http.h"

namespace kelo::http {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CProtocolState;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::CManagedObjectPtr;

namespace {

KELO_STRING_TABLE(kelo::http::kAnswerTexts);
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kelo::http::kAnswerTextsEnglish);
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kelo::http::kAnswerTextsGerman);

using StateMaker = CManagedObjectPtr<CProtocolState> (*)();

template <StateMaker Make>
class ComProtocolHttpFamily final : public CComProtocolObject<IProtocolHttp> {
 public:
  ComProtocolHttpFamily() { SetState(Make()); }
};

class ComProtocolHttp final : public CComProtocolObject<IProtocolHttp> {};

using kelo::com::CreateComponent;

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolHttp, kCategories, CreateComponent<ComProtocolHttp>),
    kelo::Registration(kelo::protocols::kProtocolHttpZared862x, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateZared862x>>),
    kelo::Registration(kelo::protocols::kProtocolHttpZaredXkm, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateZaredXkm>>),
    kelo::Registration(kelo::protocols::kProtocolHttpZared868x, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateZared868x>>),
    kelo::Registration(kelo::protocols::kProtocolHttpZared85xx32, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateZared85xx32>>),
    kelo::Registration(kelo::protocols::kProtocolHttpZared7111, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateZared7111>>),
    kelo::Registration(kelo::protocols::kProtocolHttpZared863x, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateZared863x>>),
    kelo::Registration(kelo::protocols::kProtocolHttpZaredKs, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateZaredKs>>),
    kelo::Registration(kelo::protocols::kProtocolHttpZared85xx30, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateZared85xx30>>),
    kelo::Registration(kelo::protocols::kProtocolHttpZaredDgs, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateZaredDgs>>),
    kelo::Registration(kelo::protocols::kProtocolHttpVavevovizuTrophon, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateVavevovizuTrophon>>),
    kelo::Registration(kelo::protocols::kProtocolHttpDuerrHc50, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateDuerrHc50>>),
    kelo::Registration(kelo::protocols::kProtocolHttpTuttnauerEdge, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateTuttnauerEdge>>),
    kelo::Registration(kelo::protocols::kProtocolHttpTecnoGazAura, kCategories,
                       CreateComponent<ComProtocolHttpFamily<CreateStateTecnoGazAura>>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::http
