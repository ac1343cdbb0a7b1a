// CProtocolStateVavevovizuTrophon: the protocol state of the Vavevovizu
// trophon family: it takes the device's host for the requests and starts
// every conversation with the device information.
#pragma once

#include <string>

#include "protocols/http/protocol_state_http.h"
#include "protocols/vavevovizu/working_set_vavevovizu_trophon.h"

namespace kelo::vavevovizu {

class CProtocolStateVavevovizuTrophon : public http::CProtocolStateHttp {
 public:
  CProtocolStateVavevovizuTrophon() : working_set_(MakeManaged<CWorkingSetVavevovizuTrophon>()) {}

  CFrameBase* CreateFirstFrame() override;
  void SetHost(const std::string& host) override { working_set_->Host() = host; }

  CWorkingSetVavevovizuTrophon& Work() { return *working_set_; }

 private:
  CManagedObjectPtr<CWorkingSetVavevovizuTrophon> working_set_;
};

}  // namespace kelo::vavevovizu
