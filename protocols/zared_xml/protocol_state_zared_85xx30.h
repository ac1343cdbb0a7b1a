// CProtocolStateZared85xx30: the protocol state of the Zared 85xx30
// family: it takes the host and the protocol parameters (language, last
// cycle, initial request) into its working set and starts every
// conversation with the device state.
#pragma once

#include <string>

#include "protocols/http/protocol_state_family.h"
#include "protocols/zared_xml/working_set_zared_85xx30.h"

namespace kelo::zared {

class CProtocolStateZared85xx30 : public http::CProtocolStateFamily<CWorkingSetZared85xx30> {
 public:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
  HRESULT SetStationAddress(IDispatch* parameters) override;
  void SetHost(const std::string& host) override {
    Work().Host().Set(host, http::CAttributeString::kTrimRight);
  }
};

}  // namespace kelo::zared
