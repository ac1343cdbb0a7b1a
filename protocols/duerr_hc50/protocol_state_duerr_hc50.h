// CProtocolStateDuerrHc50: the protocol state of the Dürr HC50 family: it
// takes the device's host for the requests and starts every conversation
// with the device information.
#pragma once

#include <string>

#include "protocols/duerr_hc50/working_set_duerr_hc50.h"
#include "protocols/http/protocol_state_http.h"

namespace kelo::duerr {

class CProtocolStateDuerrHc50 : public http::CProtocolStateHttp {
 public:
  CProtocolStateDuerrHc50() : working_set_(MakeManaged<CWorkingSetDuerrHc50>()) {}

  CFrameBase* CreateFirstFrame() override;
  void SetHost(const std::string& host) override { working_set_->Host() = host; }

  CWorkingSetDuerrHc50& Work() { return *working_set_; }

 private:
  CManagedObjectPtr<CWorkingSetDuerrHc50> working_set_;
};

}  // namespace kelo::duerr
