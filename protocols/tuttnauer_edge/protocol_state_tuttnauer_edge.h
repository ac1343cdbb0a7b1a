// CProtocolStateTuttnauerEdge: the protocol state of the Tuttnauer Edge
// family: it takes the device's host for the requests and starts every
// conversation with the number of the last cycle.
#pragma once

#include <string>

#include "protocols/http/protocol_state_family.h"
#include "protocols/tuttnauer_edge/working_set_tuttnauer_edge.h"

namespace kelo::tuttnauer {

class CProtocolStateTuttnauerEdge : public http::CProtocolStateFamily<CWorkingSetTuttnauerEdge> {
 public:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
  void SetHost(const std::string& host) override { Work().Host() = host; }
};

}  // namespace kelo::tuttnauer
