// CProtocolStateDuerrHc50: the protocol state of the Dürr HC50 family: it
// takes the device's host for the requests and starts every conversation
// with the device information.
#pragma once

#include <string>

#include "protocols/duerr_hc50/working_set_duerr_hc50.h"
#include "protocols/http/protocol_state_family.h"

namespace kelo::duerr {

class CProtocolStateDuerrHc50 : public http::CProtocolStateFamily<CWorkingSetDuerrHc50> {
 public:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
  void SetHost(const std::string& host) override { Work().Host() = host; }
};

}  // namespace kelo::duerr
