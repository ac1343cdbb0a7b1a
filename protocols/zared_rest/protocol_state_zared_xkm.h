// CProtocolStateZaredXkm: the protocol state of the Zared XKM family: it
// takes the host and the protocol parameters (language, login name, the
// passwords 5 and 9, mode) into its working set and starts every chain
// with the device list.
#pragma once

#include "protocols/zared_rest/protocol_state_zared.h"
#include "protocols/zared_rest/working_set_zared_xkm.h"

namespace kelo::zared {

class CProtocolStateZaredXkm : public CProtocolStateZared<CWorkingSetZaredXkm> {
 public:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
  HRESULT SetStationAddress(IDispatch* parameters) override;
};

}  // namespace kelo::zared
