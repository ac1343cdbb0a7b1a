/*
 * Gives the Tuttnauer Edge state its opening request and supplies the factory that returns the
 * state under its base type.
 */
#include "protocols/tuttnauer_edge/protocol_state_tuttnauer_edge.h"

#include "protocols/http/family_states.h"
#include "protocols/tuttnauer_edge/frame_http_tuttnauer_edge.h"

namespace kelo::tuttnauer {

using kelo::protocols::CFrameBase;
using kelo::corelib::CManagedObjectPtr;

// The frame works on this state's own working set, from which it reads the host that SetHost
// stored.
CManagedObjectPtr<CFrameBase> CProtocolStateTuttnauerEdge::CreateFirstFrame() {
  return CFrameHttpTuttnauerEdge::CreateLastCycle(&Work());
}

}  // namespace kelo::tuttnauer

namespace kelo::http {

using kelo::protocols::CProtocolState;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CProtocolState> CreateStateTuttnauerEdge() { return MakeManaged<tuttnauer::CProtocolStateTuttnauerEdge>(); }

}  // namespace kelo::http
