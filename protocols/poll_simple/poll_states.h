// The state of each protocol class of the module, built the way its class
// builds it (the class then calls Reset once).
#pragma once

#include "protocols/ng/protocol_state_ng.h"

namespace kelo::poll_simple {

using PollStateFactory = kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolStateNg> (*)();

kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolStateNg> CreateGenericState();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolStateNg> CreateHd450State();

template <class TState>
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolStateNg> CreateState() {
  return kelo::corelib::MakeManaged<TState>();
}

}  // namespace kelo::poll_simple
