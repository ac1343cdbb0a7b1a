// The protocol states of the families whose classes the protocol_http
// module registers. Each family's library defines its own maker; the
// module links them and never sees their classes. A maker answers a new
// state (its working set with the family's defaults), held for the caller.
#pragma once

#include "platform/corelib/system/managed_object.h"

namespace kelo::protocols {
class CProtocolState;
}  // namespace kelo::protocols

namespace kelo::http {

kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared862x();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZaredXkm();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared868x();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared85xx32();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared7111();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared863x();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZaredKs();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZared85xx30();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateZaredDgs();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateVavevovizuTrophon();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateDuerrHc50();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateTuttnauerEdge();
kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> CreateStateTecnoGazAura();

}  // namespace kelo::http
