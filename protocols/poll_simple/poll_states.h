// The state of each protocol class of the module, built the way its class
// builds it (the class then calls Reset once).
#pragma once

#include "protocols/ng/protocol_state_ng.h"

namespace kelo::poll_simple {

using PollStateFactory = CManagedObjectPtr<kelo::protocols::CProtocolStateNg> (*)();

CManagedObjectPtr<kelo::protocols::CProtocolStateNg> CreateGenericState();
CManagedObjectPtr<kelo::protocols::CProtocolStateNg> CreateHd450State();

template <class TState>
CManagedObjectPtr<kelo::protocols::CProtocolStateNg> CreateState() {
  return MakeManaged<TState>();
}

}  // namespace kelo::poll_simple
