// CProtocolStateVavevovizuTrophon: the protocol state of the Vavevovizu
// trophon family: it takes the device's host for the requests and starts
// every conversation with the device information.
#pragma once

#include <string>

#include "protocols/http/protocol_state_family.h"
#include "protocols/vavevovizu/working_set_vavevovizu_trophon.h"

namespace kelo::vavevovizu {

class CProtocolStateVavevovizuTrophon : public http::CProtocolStateFamily<CWorkingSetVavevovizuTrophon> {
 public:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
  void SetHost(const std::string& host) override { Work().Host() = host; }
};

}  // namespace kelo::vavevovizu
