// CProtocolStateFamily: the protocol state of a web-interface family that
// owns its working set, made with the state (from the arguments given) and
// shared by reference with the state's frames. The family names its first
// frame and, when its requests name a host, takes the transport's. The
// device message is that of the working set's run of answers, fed by the
// frames that watch it.
#pragma once

#include <string>
#include <utility>

#include "protocols/http/protocol_state_http.h"

namespace kelo::http {

template <class TWorkingSet>
class CProtocolStateFamily : public CProtocolStateHttp {
 public:
  template <class... Args>
  explicit CProtocolStateFamily(Args&&... args)
      : working_set_(kelo::corelib::MakeManaged<TWorkingSet>(std::forward<Args>(args)...)) {}

  TWorkingSet& Work() { return *working_set_; }
  std::string DeviceMessage() const override { return working_set_->Answers().Message(); }

 private:
  kelo::corelib::CManagedObjectPtr<TWorkingSet> working_set_;
};

}  // namespace kelo::http
