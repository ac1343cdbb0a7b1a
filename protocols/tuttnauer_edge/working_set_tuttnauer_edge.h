// CWorkingSetTuttnauerEdge: what the protocol of the Tuttnauer Edge web
// interface remembers between its requests: the cycle numbers still to
// fetch and already fetched, and the host the requests name.
//
// Owned by the family's state and shared with its frames on the one thread
// that drives them; no lock. Nothing of it is stored.
#pragma once

#include <string>

#include "protocols/http/id_cache.h"
#include "protocols/http/working_set.h"

namespace kelo::tuttnauer {

class CWorkingSetTuttnauerEdge : public http::CWorkingSet {
 public:
  CWorkingSetTuttnauerEdge() : cycles_(MakeManaged<http::CIdCache>(http::CIdCache::kRememberDone)) {}

  http::CIdCache& Cycles() { return *cycles_; }
  std::string& Host() { return host_; }

 private:
  CManagedObjectPtr<http::CIdCache> cycles_;
  std::string host_;
};

}  // namespace kelo::tuttnauer
