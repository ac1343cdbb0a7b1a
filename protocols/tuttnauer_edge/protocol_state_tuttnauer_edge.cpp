#include "protocols/tuttnauer_edge/protocol_state_tuttnauer_edge.h"

#include "protocols/http/family_states.h"
#include "protocols/tuttnauer_edge/frame_http_tuttnauer_edge.h"

namespace kelo::tuttnauer {

CFrameBase* CProtocolStateTuttnauerEdge::CreateFirstFrame() {
  return CFrameHttpTuttnauerEdge::CreateLastCycle(&Work());
}

}  // namespace kelo::tuttnauer

namespace kelo::http {

CProtocolState* CreateStateTuttnauerEdge() { return new tuttnauer::CProtocolStateTuttnauerEdge; }

}  // namespace kelo::http
