/*
 * Opens the conversation with the basic machine information frame, created on the state's own
 * working set.
 */
#include "protocols/zared_xml/protocol_state_zared_dgs.h"

#include "protocols/zared_xml/frame_http_zared_dgs.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::corelib::CManagedObjectPtr;

CManagedObjectPtr<CFrameBase> CProtocolStateZaredDgs::CreateFirstFrame() {
  return CFactoryZaredDgs::Create(kDgsMachineInfoBasic, &Work());
}

}  // namespace kelo::zared
