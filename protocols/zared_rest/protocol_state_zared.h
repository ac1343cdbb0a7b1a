// CProtocolStateZared: what the states of the Zared REST families share:
// the family's working set, made with the state, the host the requests
// name, and the device message of the answers its frames watch.
#pragma once

#include <string>

#include "protocols/http/attribute.h"
#include "protocols/http/protocol_state_family.h"

namespace kelo::zared {

template <class TWorkingSet>
class CProtocolStateZared : public http::CProtocolStateFamily<TWorkingSet> {
 public:
  using http::CProtocolStateFamily<TWorkingSet>::CProtocolStateFamily;

  void SetHost(const std::string& host) override { this->Work().Host().Set(host, http::CAttributeString::kTrimRight); }
};

}  // namespace kelo::zared
