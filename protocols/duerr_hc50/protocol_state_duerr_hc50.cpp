#include "protocols/duerr_hc50/protocol_state_duerr_hc50.h"

#include "protocols/duerr_hc50/frame_http_duerr_hc50.h"
#include "protocols/http/family_states.h"

namespace kelo::duerr {

using kelo::protocols::CFrameBase;
using kelo::corelib::CManagedObjectPtr;

CManagedObjectPtr<CFrameBase> CProtocolStateDuerrHc50::CreateFirstFrame() {
  return CFactoryDuerrHc50::Create(kHc50DeviceInfo, &Work());
}

}  // namespace kelo::duerr

namespace kelo::http {

using kelo::protocols::CProtocolState;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CProtocolState> CreateStateDuerrHc50() { return MakeManaged<duerr::CProtocolStateDuerrHc50>(); }

}  // namespace kelo::http
