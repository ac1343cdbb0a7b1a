// The protocol states of the families whose classes the protocol_http
// module registers. Each family's library defines its own maker; the
// module links them and never sees their classes. A maker answers a new
// state (its working set with the family's defaults), held for the caller.
#pragma once

#include "corelib/system/managed_object.h"

namespace kelo::protocols {
class CProtocolState;
}  // namespace kelo::protocols

namespace kelo::http {

CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared862x();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZaredXkm();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared868x();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared85xx32();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared7111();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared863x();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZaredKs();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared85xx30();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZaredDgs();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateVavevovizuTrophon();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateDuerrHc50();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateTuttnauerEdge();
CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateTecnoGazAura();

}  // namespace kelo::http
