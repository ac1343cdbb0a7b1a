// CProtocolStateZaredDgs: the protocol state of the Zared DGS web service:
// it takes the device's host for the requests and starts every
// conversation with the basic machine information.
#pragma once

#include <string>

#include "protocols/http/protocol_state_family.h"
#include "protocols/zared_xml/working_set_zared_dgs.h"

namespace kelo::zared {

class CProtocolStateZaredDgs : public http::CProtocolStateFamily<CWorkingSetZaredDgs> {
 public:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
  void SetHost(const std::string& host) override { Work().Host() = host; }
};

}  // namespace kelo::zared
