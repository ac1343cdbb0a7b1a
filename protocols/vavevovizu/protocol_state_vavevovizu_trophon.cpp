/*
 * Begins a trophon conversation with the device information request, handing it the state's own
 * working set, which the later frames share in turn. The function in the http namespace makes the
 * state behind its base type.
 */
#include "protocols/vavevovizu/protocol_state_vavevovizu_trophon.h"

#include "protocols/http/family_states.h"
#include "protocols/vavevovizu/frame_http_vavevovizu.h"

namespace kelo::vavevovizu {

using kelo::protocols::CFrameBase;
using kelo::corelib::CManagedObjectPtr;

CManagedObjectPtr<CFrameBase> CProtocolStateVavevovizuTrophon::CreateFirstFrame() {
  return CFactoryVavevovizuTrophon::Create(kTrophonDeviceinfoBasic, &Work());
}

}  // namespace kelo::vavevovizu

namespace kelo::http {

using kelo::protocols::CProtocolState;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CProtocolState> CreateStateVavevovizuTrophon() { return MakeManaged<vavevovizu::CProtocolStateVavevovizuTrophon>(); }

}  // namespace kelo::http
