// The protocol states of the families whose classes the protocol_http
// module registers. Each family's library defines its own maker; the
// module links them and never sees their classes. A maker answers a new
// state (its working set with the family's defaults) owned by the caller.
#pragma once

class CProtocolState;

namespace kelo::http {

CProtocolState* CreateStateZared862x();
CProtocolState* CreateStateZaredXkm();
CProtocolState* CreateStateZared868x();
CProtocolState* CreateStateZared85xx32();
CProtocolState* CreateStateZared7111();
CProtocolState* CreateStateZared863x();
CProtocolState* CreateStateZaredKs();
CProtocolState* CreateStateZared85xx30();
CProtocolState* CreateStateZaredDgs();
CProtocolState* CreateStateVavevovizuTrophon();
CProtocolState* CreateStateDuerrHc50();
CProtocolState* CreateStateTuttnauerEdge();
CProtocolState* CreateStateTecnoGazAura();

}  // namespace kelo::http
