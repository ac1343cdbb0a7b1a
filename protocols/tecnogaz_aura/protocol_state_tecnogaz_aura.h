// CProtocolStateTecnoGazAura: the protocol state of the TecnoGaz Aura
// family: it takes the gateway's host and the protocol parameters (last
// cycle, serial, token, start date, initial request) into its working set
// and starts every conversation with the next planned job.
#pragma once

#include <string>

#include "protocols/http/protocol_state_family.h"
#include "protocols/tecnogaz_aura/working_set_tecnogaz_aura.h"

namespace kelo::tecnogaz {

class CProtocolStateTecnoGazAura : public http::CProtocolStateFamily<CWorkingSetTecnoGazAura> {
 public:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
  HRESULT SetStationAddress(IDispatch* parameters) override;
  void SetHost(const std::string& host) override {
    Work().Host().Set(host, http::CAttributeString::kTrimRight);
  }
};

}  // namespace kelo::tecnogaz
