// CProtocolStateZared868x: the protocol state of the 868x, 85xx32, 7111 and
// 863x families: it takes the host and the protocol parameters (language,
// login name, password, last cycle number, initial request) into its
// working set and starts every chain with the device list.
#pragma once

#include "protocols/zared_rest/protocol_state_zared.h"
#include "protocols/zared_rest/working_set_zared_868x.h"

namespace kelo::zared {

class CProtocolStateZared868x : public CProtocolStateZared<CWorkingSetZared868x> {
 public:
  explicit CProtocolStateZared868x(Zared868xFamily family) : CProtocolStateZared(family) {}

  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
  HRESULT SetStationAddress(IDispatch* parameters) override;
};

}  // namespace kelo::zared
