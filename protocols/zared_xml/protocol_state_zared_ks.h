// CProtocolStateZaredKs: the protocol state of the Zared KS family: it
// takes the language and the mode from the protocol parameters and starts
// every conversation with the information page. The requests name no host.
#pragma once

#include "protocols/http/protocol_state_http.h"
#include "protocols/zared_xml/working_set_zared_ks.h"

namespace kelo::zared {

class CProtocolStateZaredKs : public http::CProtocolStateHttp {
 public:
  CProtocolStateZaredKs() : working_set_(MakeManaged<CWorkingSetZaredKs>()) {}

  CFrameBase* CreateFirstFrame() override;
  HRESULT SetStationAddress(IDispatch* parameters) override;

  CWorkingSetZaredKs& Work() { return *working_set_; }

 private:
  CManagedObjectPtr<CWorkingSetZaredKs> working_set_;
};

}  // namespace kelo::zared
