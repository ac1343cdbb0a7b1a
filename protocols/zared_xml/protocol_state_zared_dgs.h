// CProtocolStateZaredDgs: the protocol state of the Zared DGS web service:
// it takes the device's host for the requests and starts every
// conversation with the basic machine information.
#pragma once

#include <string>

#include "protocols/http/protocol_state_http.h"
#include "protocols/zared_xml/working_set_zared_dgs.h"

namespace kelo::zared {

class CProtocolStateZaredDgs : public http::CProtocolStateHttp {
 public:
  CProtocolStateZaredDgs() : working_set_(MakeManaged<CWorkingSetZaredDgs>()) {}

  CFrameBase* CreateFirstFrame() override;
  void SetHost(const std::string& host) override { working_set_->Host() = host; }

  CWorkingSetZaredDgs& Work() { return *working_set_; }

 private:
  CManagedObjectPtr<CWorkingSetZaredDgs> working_set_;
};

}  // namespace kelo::zared
