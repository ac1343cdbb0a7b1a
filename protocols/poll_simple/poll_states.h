// The state of each protocol class of the module, built the way its class
// builds it (the class then calls Reset once).
#pragma once

#include "protocols/ng/protocol_state_ng.h"

using PollStateFactory = CProtocolStateNg* (*)();

CProtocolStateNg* CreateGenericState();
CProtocolStateNg* CreateHd450State();

template <class TState>
CProtocolStateNg* CreateState() {
  return new TState;
}
