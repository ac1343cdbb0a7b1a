/*
 * Builds the states that share CProtocolStatePollGeneric and differ only in the setup done before
 * they are handed out.
 */
#include "protocols/poll_simple/poll_states.h"

#include "protocols/poll_simple/protocol_state_poll_generic.h"

namespace kelo::poll_simple {

using kelo::protocols::CProtocolStateNg;
using kelo::protocols::CTelegramPollTextGeneric;
using kelo::protocols::kMarkReceived;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CProtocolStateNg> CreateGenericState() { return MakeManaged<CProtocolStatePollGeneric>(); }

CManagedObjectPtr<CProtocolStateNg> CreateHd450State() {
  auto state = MakeManaged<CProtocolStatePollGeneric>();
  // The log request is added first, the request for actual values second.
  for (LPCSTR command : {"<GET LOG-0>", "<GET ACT>"}) state->GetTelegrams().Add(MakeManaged<CTelegramPollTextGeneric>(command));
  state->SetPacingPeriod(0);
  state->SetAnswerTimeout(400);
  // Pacing and answer time-out both refer to the same mark, with the values 0 and 400 set above.
  state->SetPacingIndex(kMarkReceived);
  state->SetAnswerIndex(kMarkReceived);
  return state;
}

}  // namespace kelo::poll_simple
