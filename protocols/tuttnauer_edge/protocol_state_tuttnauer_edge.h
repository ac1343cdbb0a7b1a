// CProtocolStateTuttnauerEdge: the protocol state of the Tuttnauer Edge
// family: it takes the device's host for the requests and starts every
// conversation with the number of the last cycle.
#pragma once

#include <string>

#include "protocols/http/protocol_state_http.h"
#include "protocols/tuttnauer_edge/working_set_tuttnauer_edge.h"

namespace kelo::tuttnauer {

class CProtocolStateTuttnauerEdge : public http::CProtocolStateHttp {
 public:
  CProtocolStateTuttnauerEdge() : working_set_(MakeManaged<CWorkingSetTuttnauerEdge>()) {}

  CFrameBase* CreateFirstFrame() override;
  void SetHost(const std::string& host) override { working_set_->Host() = host; }

  CWorkingSetTuttnauerEdge& Work() { return *working_set_; }

 private:
  CManagedObjectPtr<CWorkingSetTuttnauerEdge> working_set_;
};

}  // namespace kelo::tuttnauer
