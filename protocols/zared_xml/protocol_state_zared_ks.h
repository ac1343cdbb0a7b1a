// CProtocolStateZaredKs: the protocol state of the Zared KS family: it
// takes the language and the mode from the protocol parameters and starts
// every conversation with the information page. The requests name no host.
#pragma once

#include "protocols/http/protocol_state_family.h"
#include "protocols/zared_xml/working_set_zared_ks.h"

namespace kelo::zared {

class CProtocolStateZaredKs : public http::CProtocolStateFamily<CWorkingSetZaredKs> {
 public:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
  HRESULT SetStationAddress(IDispatch* parameters) override;
};

}  // namespace kelo::zared
