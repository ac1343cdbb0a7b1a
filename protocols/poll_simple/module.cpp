// The protocol_poll_simple module: the generic polls.
#include "com/module.h"
#include "parsers/framework/parser_ids.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/poll_simple/protocol_poll.h"
#include "protocols/poll_simple/protocol_state_poll_generic.h"
#include "protocols/poll_simple/protocol_state_poll_modbus.h"

namespace {

// Construction: the state becomes current, then Reset gives it its result
// and time control.
template <class TState>
class ComProtocolPoll : public CComProtocolObject<IProtocolPoll> {
 public:
  ComProtocolPoll() : m_state(new TState) { SetState(m_state); }
  void Start() { m_state->Reset(); }

 protected:
  TState* m_state;
};

class ComProtocolPollGeneric final : public ComProtocolPoll<CProtocolStatePollGeneric> {
 public:
  ComProtocolPollGeneric() { Start(); }
};

class ComProtocolPollHd450 final : public ComProtocolPoll<CProtocolStatePollGeneric> {
 public:
  ComProtocolPollHd450() {
    for (LPCSTR command : {"<GET LOG-0>", "<GET ACT>"}) m_state->GetTelegrams().Add(new CTelegramPollTextGeneric(command));
    m_state->SetPacingPeriod(0);
    m_state->SetAnswerTimeout(400);
    m_state->SetPacingIndex(kMarkReceived);
    m_state->SetAnswerIndex(kMarkReceived);
    Start();
  }
};

class ComProtocolPollJumoDira final : public ComProtocolPoll<CProtocolStatePollJumoDira> {
 public:
  ComProtocolPollJumoDira() { Start(); }
};

class ComProtocolPollEnviroFalkOsmose final : public ComProtocolPoll<CProtocolStatePollEnviroFalkOsmose> {
 public:
  ComProtocolPollEnviroFalkOsmose() { Start(); }
};

constexpr CATID kCategories[] = {kelo::parsers::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo Class(const CLSID& clsid, LPCSTR progId, LPCSTR independent, LPCSTR text,
                                     kelo::com::CreateFunction create) {
  return {.clsid = clsid,
          .prog_id = progId,
          .version_independent_prog_id = independent,
          .description = text,
          .threading_model = "Both",
          .categories = kCategories,
          .category_count = std::size(kCategories),
          .type_library = &LIBID_ProtocolPoll,
          .create = create};
}

constexpr kelo::com::ClassInfo kClasses[] = {
    Class(CLSID_ComProtocolPollGeneric, "Quorvane.Kelo.Protocol.Poll.Generic.1", "Quorvane.Kelo.Protocol.Poll.Generic",
          "Quorvane Kelo Protocol Poll Generic Class", kelo::com::CreateComponent<ComProtocolPollGeneric>),
    Class(CLSID_ComProtocolPollHd450, "Quorvane.Kelo.Protocol.Poll.Hd450.1", "Quorvane.Kelo.Protocol.Poll.Hd450",
          "Quorvane Kelo Protocol Poll Hd450 Class", kelo::com::CreateComponent<ComProtocolPollHd450>),
    Class(CLSID_ComProtocolPollEnviroFalkOsmose, "Quorvane.Kelo.Protocol.Poll.EnviroFalkOsmose.1",
          "Quorvane.Kelo.Protocol.Poll.EnviroFalkOsmose", "Quorvane Kelo Protocol Poll EnviroFalk Osmose Class",
          kelo::com::CreateComponent<ComProtocolPollEnviroFalkOsmose>),
    Class(CLSID_ComProtocolPollJumoDira, "Quorvane.Kelo.Protocol.Poll.JumoDira.1", "Quorvane.Kelo.Protocol.Poll.JumoDira",
          "Quorvane Kelo Protocol Poll Jumo Dira Class", kelo::com::CreateComponent<ComProtocolPollJumoDira>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
