// CWorkingSetVavevovizuTrophon: what the protocol of the Vavevovizu trophon
// web interface remembers between its requests: the host the requests
// name, the number of the last cycle read, whether that cycle is still to
// be fetched, and the back-off of failing requests.
//
// Owned by the family's state and shared with its frames on the one thread
// that drives them; no lock. Nothing of it is stored.
#pragma once

#include <string>

#include "protocols/http/retry_back_off.h"
#include "protocols/http/working_set.h"

namespace kelo::vavevovizu {

class CWorkingSetVavevovizuTrophon : public http::CWorkingSet {
 public:
  static constexpr ULONG kFetchCycle = 1;
  // The longest pause before a failed request goes out again.
  static constexpr DWORD kLongestRetryPause = 30000;

  std::string& Host() { return host_; }
  const std::string& LastCycle() const { return last_cycle_; }
  ULONG& Flags() { return flags_; }
  bool CycleDue() const { return (flags_ & kFetchCycle) != 0; }
  http::CRetryBackOff& BackOff() { return back_off_; }

  // A number other than 0 that differs from the last one becomes the last
  // cycle, to be fetched. Only a number may stand in the cycle requests'
  // query: any other text changes nothing.
  void SetLastCycle(const std::string& text);

 private:
  std::string host_;
  std::string last_cycle_;
  ULONG flags_ = 0;
  http::CRetryBackOff back_off_{kLongestRetryPause};
};

}  // namespace kelo::vavevovizu
