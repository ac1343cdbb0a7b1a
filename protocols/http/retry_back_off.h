// CRetryBackOff: the pause before a request that failed is sent again. It
// starts at the request's own delay and doubles with every further failure
// in a row, up to a cap, so that a device that keeps failing is not asked
// every few hundred milliseconds; a success starts it over.
#pragma once

#include <algorithm>

#include "platform/base/wintypes.h"

namespace kelo::http {

class CRetryBackOff {
 public:
  explicit CRetryBackOff(DWORD cap) : cap_(cap) {}

  // The pause after one more failure of a request whose delay is base.
  DWORD NextPause(DWORD base) {
    DWORD pause = base;
    for (ULONG i = 0; i < failures_ && pause < cap_; ++i) pause *= 2;
    ++failures_;
    return std::min(std::max(pause, base), std::max(cap_, base));
  }
  void Reset() { failures_ = 0; }
  ULONG Failures() const { return failures_; }

 private:
  DWORD cap_;
  ULONG failures_ = 0;
};

}  // namespace kelo::http
