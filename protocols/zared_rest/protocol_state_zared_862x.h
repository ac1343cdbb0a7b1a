// CProtocolStateZared862x: the protocol state of the Zared 862x family: it
// takes the host and the protocol parameters (login name, password, device
// name, pairing PIN, user token, last cycle number, initial request) into
// its working set and starts every chain with the device list.
#pragma once

#include "protocols/zared_rest/protocol_state_zared.h"
#include "protocols/zared_rest/working_set_zared_862x.h"

namespace kelo::zared {

class CProtocolStateZared862x : public CProtocolStateZared<CWorkingSetZared862x> {
 public:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
  HRESULT SetStationAddress(IDispatch* parameters) override;
};

}  // namespace kelo::zared
