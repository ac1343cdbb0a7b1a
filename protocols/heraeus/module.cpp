// The protocol_heraeus module: the Heraeus oven reads of the Box,
// FunctionLine and Kelvitron controllers.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/heraeus/protocol_heraeus.h"
#include "protocols/heraeus/protocol_state_heraeus.h"

namespace kelo::heraeus {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

// The registered classes differ only in the state type given here; the interface and the base
// class are shared.
template <class TState>
class ComProtocolHeraeus final : public CComProtocolObject<IProtocolHeraeus> {
 public:
  // The state is installed during construction, so an object from the class table already has its
  // starting state before its first caller reaches it.
  ComProtocolHeraeus() { SetState(MakeManaged<TState>()); }
};

using ComProtocolHeraeusBox = ComProtocolHeraeus<CProtocolStateHeraeusBox>;
using ComProtocolHeraeusFunctionLine = ComProtocolHeraeus<CProtocolStateHeraeusFunctionLine>;
using ComProtocolHeraeusKelvitron = ComProtocolHeraeus<CProtocolStateHeraeusKelvitron>;

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

// Each entry ties a registered identity to the function that creates its object. A further
// controller needs its own alias above and an entry here; the alias alone would not make it
// creatable through this table.
constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolHeraeusBox, kCategories,
                       kelo::com::CreateComponent<ComProtocolHeraeusBox>),
    kelo::Registration(kelo::protocols::kProtocolHeraeusFunctionLine, kCategories,
                       kelo::com::CreateComponent<ComProtocolHeraeusFunctionLine>),
    kelo::Registration(kelo::protocols::kProtocolHeraeusKelvitron, kCategories,
                       kelo::com::CreateComponent<ComProtocolHeraeusKelvitron>),
};

}  // namespace

// Stands after the table and in the same source file, since the unnamed namespace hides kClasses
// from other files.
KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::heraeus
