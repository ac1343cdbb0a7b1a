// CProtocolStateZaredXkm: the protocol state of the Zared XKM family: it
// takes the host and the protocol parameters (language, login name, the
// passwords 5 and 9, mode) into its working set and starts every chain
// with the device list.
#pragma once

#include "protocols/http/protocol_state_http.h"
#include "protocols/zared_rest/working_set_zared_xkm.h"

namespace kelo::zared {

class CProtocolStateZaredXkm : public http::CProtocolStateHttp {
 public:
  CProtocolStateZaredXkm() : working_set_(MakeManaged<CWorkingSetZaredXkm>()) {}

  CFrameBase* CreateFirstFrame() override;
  void SetHost(const std::string& host) override;
  HRESULT SetStationAddress(IDispatch* parameters) override;

 private:
  CManagedObjectPtr<CWorkingSetZaredXkm> working_set_;
};

}  // namespace kelo::zared
