// The protocol_poll_simple module: the generic and the device polls.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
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

namespace {

// Construction: the state becomes current, then Reset gives it its result
// and time control.
template <PollStateFactory Create>
class ComProtocolPoll final : public CComProtocolObject<IProtocolPoll> {
 public:
  ComProtocolPoll() {
    CProtocolStateNg* state = Create();
    SetState(state);
    state->Reset();
  }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

template <PollStateFactory Create>
constexpr kelo::com::ClassInfo Class(const CLSID& clsid, LPCSTR progId, LPCSTR independent, LPCSTR text) {
  return {.clsid = clsid,
          .prog_id = progId,
          .version_independent_prog_id = independent,
          .description = text,
          .threading_model = "Both",
          .categories = kCategories,
          .category_count = std::size(kCategories),
          .type_library = &LIBID_ProtocolPoll,
          .create = kelo::com::CreateComponent<ComProtocolPoll<Create>>};
}

constexpr kelo::com::ClassInfo kClasses[] = {
    Class<CreateGenericState>(CLSID_ComProtocolPollGeneric, "Quorvane.Kelo.Protocol.Poll.Generic.1",
                              "Quorvane.Kelo.Protocol.Poll.Generic", "Quorvane Kelo Protocol Poll Generic Class"),
    Class<CreateHd450State>(CLSID_ComProtocolPollHd450, "Quorvane.Kelo.Protocol.Poll.Hd450.1",
                            "Quorvane.Kelo.Protocol.Poll.Hd450", "Quorvane Kelo Protocol Poll Hd450 Class"),
    Class<CreateState<CProtocolStatePollAssistina>>(
        CLSID_ComProtocolPollAssistina, "Quorvane.Kelo.Protocol.Poll.Assistina.1",
        "Quorvane.Kelo.Protocol.Poll.Assistina", "Quorvane Kelo Protocol Poll Assistina Class"),
    Class<CreateState<CProtocolStatePollDuerrHc90>>(
        CLSID_ComProtocolPollDuerrHc90, "Quorvane.Kelo.Protocol.Poll.DuerrHc90.1",
        "Quorvane.Kelo.Protocol.Poll.DuerrHc90", "Quorvane Kelo Protocol Poll Duerr Hc90 Class"),
    Class<CreateState<CProtocolStatePollShpLaboklav>>(
        CLSID_ComProtocolPollShpLaboklav, "Quorvane.Kelo.Protocol.Poll.ShpLaboklav.1",
        "Quorvane.Kelo.Protocol.Poll.ShpLaboklav", "Quorvane Kelo Protocol Poll SHP Laboklav Class"),
    Class<CreateState<CProtocolStatePollSironaDacMk4>>(
        CLSID_ComProtocolPollSironaDacMk4, "Quorvane.Kelo.Protocol.Poll.SironaDacMk4.1",
        "Quorvane.Kelo.Protocol.Poll.SironaDacMk4", "Quorvane Kelo Protocol Poll Sirona Dac Mk4 Class"),
    Class<CreateState<CProtocolStatePollEnviroFalkOsmose>>(
        CLSID_ComProtocolPollEnviroFalkOsmose, "Quorvane.Kelo.Protocol.Poll.EnviroFalkOsmose.1",
        "Quorvane.Kelo.Protocol.Poll.EnviroFalkOsmose", "Quorvane Kelo Protocol Poll EnviroFalk Osmose Class"),
    Class<CreateState<CProtocolStatePollJumoDira>>(
        CLSID_ComProtocolPollJumoDira, "Quorvane.Kelo.Protocol.Poll.JumoDira.1",
        "Quorvane.Kelo.Protocol.Poll.JumoDira", "Quorvane Kelo Protocol Poll Jumo Dira Class"),
    Class<CreateState<CProtocolStatePollEurondaNextE9>>(
        CLSID_ComProtocolPollEurondaNextE9, "Quorvane.Kelo.Protocol.Poll.EurondaNextE9.1",
        "Quorvane.Kelo.Protocol.Poll.EurondaNextE9", "Quorvane Kelo Protocol Poll Euronda Next E9 Class"),
    Class<CreateState<CProtocolStatePollBandelinTrison>>(
        CLSID_ComProtocolPollBandelinTrison, "Quorvane.Kelo.Protocol.Poll.BandelinTrison.1",
        "Quorvane.Kelo.Protocol.Poll.BandelinTrison", "Quorvane Kelo Protocol Poll Bandelin Trison Class"),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
