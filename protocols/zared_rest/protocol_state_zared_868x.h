// CProtocolStateZared868x: the protocol state of the 868x, 85xx32, 7111 and
// 863x families: it takes the host and the protocol parameters (language,
// login name, password, last cycle number, initial request) into its
// working set and starts every chain with the device list.
#pragma once

#include "protocols/http/protocol_state_http.h"
#include "protocols/zared_rest/working_set_zared_868x.h"

namespace kelo::zared {

class CProtocolStateZared868x : public http::CProtocolStateHttp {
 public:
  explicit CProtocolStateZared868x(Zared868xFamily family);

  CFrameBase* CreateFirstFrame() override;
  void SetHost(const std::string& host) override;
  HRESULT SetStationAddress(IDispatch* parameters) override;

  CWorkingSetZared868x& Work() { return *working_set_; }

 private:
  CManagedObjectPtr<CWorkingSetZared868x> working_set_;
};

}  // namespace kelo::zared
