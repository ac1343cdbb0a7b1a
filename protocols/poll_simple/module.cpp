// The protocol_poll_simple module: the generic and the device polls.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/poll_simple/poll_states.h"
#include "protocols/poll_simple/protocol_poll.h"
#include "protocols/poll_simple/protocol_state_poll_assistina.h"
#include "protocols/poll_simple/protocol_state_poll_bandelin_trison.h"
#include "protocols/poll_simple/protocol_state_poll_duerr_hc90.h"
#include "protocols/poll_simple/protocol_state_poll_euronda_next_e9.h"
#include "protocols/poll_simple/protocol_state_poll_modbus.h"
#include "protocols/poll_simple/protocol_state_poll_shp_laboklav.h"
#include "protocols/poll_simple/protocol_state_poll_sirona_dac_mk4.h"

namespace kelo::poll_simple {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CProtocolStateNg;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::CManagedObjectPtr;

namespace {

// Construction: the state becomes current, then Reset gives it its result
// and time control.
template <PollStateFactory Create>
class ComProtocolPoll final : public CComProtocolObject<IProtocolPoll> {
 public:
  ComProtocolPoll() {
    // This pointer keeps its own reference, so the state can still be reached for Reset after
    // SetState has taken it.
    CManagedObjectPtr<CProtocolStateNg> state = Create();
    SetState(state);
    // Reset runs after the factory has finished, so telegrams and timing set there, as in
    // CreateHd450State, are already in place.
    state->Reset();
  }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

// The factory is a template argument, so each one yields a distinct ComProtocolPoll type whose
// constructor needs no parameters. That lets CreateComponent build it from the type alone.
template <PollStateFactory Create>
constexpr kelo::com::ClassInfo Class(const kelo::ClassIdentity& identity) {
  return kelo::Registration(identity, kCategories, kelo::com::CreateComponent<ComProtocolPoll<Create>>);
}

// Each row binds one class identity to one state factory. The first two name functions from
// poll_states; the others use CreateState, which suits a state type that is complete once
// default-constructed. A state that needs telegrams or timing added from outside needs a factory
// function of its own.
constexpr kelo::com::ClassInfo kClasses[] = {
    Class<CreateGenericState>(kelo::protocols::kProtocolPollGeneric),
    Class<CreateHd450State>(kelo::protocols::kProtocolPollHd450),
    Class<CreateState<CProtocolStatePollAssistina>>(kelo::protocols::kProtocolPollAssistina),
    Class<CreateState<CProtocolStatePollDuerrHc90>>(kelo::protocols::kProtocolPollDuerrHc90),
    Class<CreateState<CProtocolStatePollShpLaboklav>>(kelo::protocols::kProtocolPollShpLaboklav),
    Class<CreateState<CProtocolStatePollSironaDacMk4>>(kelo::protocols::kProtocolPollSironaDacMk4),
    Class<CreateState<CProtocolStatePollEnviroFalkOsmose>>(kelo::protocols::kProtocolPollEnviroFalkOsmose),
    Class<CreateState<CProtocolStatePollJumoDira>>(kelo::protocols::kProtocolPollJumoDira),
    Class<CreateState<CProtocolStatePollEurondaNextE9>>(kelo::protocols::kProtocolPollEurondaNextE9),
    Class<CreateState<CProtocolStatePollBandelinTrison>>(kelo::protocols::kProtocolPollBandelinTrison),
};

}  // namespace

// The module is declared from this table alone, so a new poll class also needs a row in kClasses.
KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::poll_simple
