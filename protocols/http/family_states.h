// The protocol states of the families whose classes the protocol_http
// module registers. Each family's library defines its own maker; the
// module links them and never sees their classes. A maker answers a new
// state (its working set with the family's defaults), held for the caller.
#pragma once

#include "corelib/system/managed_object.h"

class CProtocolState;

namespace kelo::http {

CManagedObjectPtr<CProtocolState> CreateStateZared862x();
CManagedObjectPtr<CProtocolState> CreateStateZaredXkm();
CManagedObjectPtr<CProtocolState> CreateStateZared868x();
CManagedObjectPtr<CProtocolState> CreateStateZared85xx32();
CManagedObjectPtr<CProtocolState> CreateStateZared7111();
CManagedObjectPtr<CProtocolState> CreateStateZared863x();
CManagedObjectPtr<CProtocolState> CreateStateZaredKs();
CManagedObjectPtr<CProtocolState> CreateStateZared85xx30();
CManagedObjectPtr<CProtocolState> CreateStateZaredDgs();
CManagedObjectPtr<CProtocolState> CreateStateVavevovizuTrophon();
CManagedObjectPtr<CProtocolState> CreateStateDuerrHc50();
CManagedObjectPtr<CProtocolState> CreateStateTuttnauerEdge();
CManagedObjectPtr<CProtocolState> CreateStateTecnoGazAura();

}  // namespace kelo::http
