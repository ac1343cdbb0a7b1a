// CProtocolStateZared862x: the protocol state of the Zared 862x family: it
// takes the host and the protocol parameters (login name, password, device
// name, pairing PIN, user token, last cycle number, initial request) into
// its working set and starts every chain with the device list.
#pragma once

#include "protocols/http/protocol_state_http.h"
#include "protocols/zared_rest/working_set_zared_862x.h"

namespace kelo::zared {

class CProtocolStateZared862x : public http::CProtocolStateHttp {
 public:
  CProtocolStateZared862x() : working_set_(MakeManaged<CWorkingSetZared862x>()) {}

  CFrameBase* CreateFirstFrame() override;
  void SetHost(const std::string& host) override;
  HRESULT SetStationAddress(IDispatch* parameters) override;

 private:
  CManagedObjectPtr<CWorkingSetZared862x> working_set_;
};

}  // namespace kelo::zared
