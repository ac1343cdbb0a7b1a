// CProtocolStateZared: what the states of the Zared REST families share:
// the family's working set, made with the state, and the host the requests
// name.
#pragma once

#include <string>
#include <utility>

#include "protocols/http/attribute.h"
#include "protocols/http/protocol_state_http.h"

namespace kelo::zared {

template <class TWorkingSet>
class CProtocolStateZared : public http::CProtocolStateHttp {
 public:
  template <class... Args>
  explicit CProtocolStateZared(Args&&... args) : working_set_(kelo::corelib::MakeManaged<TWorkingSet>(std::forward<Args>(args)...)) {}

  void SetHost(const std::string& host) override { working_set_->Host().Set(host, http::CAttributeString::kTrimRight); }

  TWorkingSet& Work() { return *working_set_; }

 private:
  kelo::corelib::CManagedObjectPtr<TWorkingSet> working_set_;
};

}  // namespace kelo::zared
