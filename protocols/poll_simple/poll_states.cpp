#include "protocols/poll_simple/poll_states.h"

#include "protocols/poll_simple/protocol_state_poll_generic.h"

CProtocolStateNg* CreateGenericState() { return new CProtocolStatePollGeneric; }

CProtocolStateNg* CreateHd450State() {
  auto* state = new CProtocolStatePollGeneric;
  for (LPCSTR command : {"<GET LOG-0>", "<GET ACT>"}) state->GetTelegrams().Add(new CTelegramPollTextGeneric(command));
  state->SetPacingPeriod(0);
  state->SetAnswerTimeout(400);
  state->SetPacingIndex(kMarkReceived);
  state->SetAnswerIndex(kMarkReceived);
  return state;
}
