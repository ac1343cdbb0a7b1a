// Stand-in for protocols/testing/dialogue.h while it has not landed (same interface).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atl/ccomvariant.h"
#include "corelib/com_safe_array_ext.h"
#include "oleaut/safearray.h"
#include "protocols/framework/protocol_state.h"
#include "sys/clock.h"

namespace kelo::protocol_testing {

using Bytes = std::vector<BYTE>;

// A variant without bytes gives an empty result, which is how a step states that nothing was sent
// or recorded.
inline Bytes BytesOf(const VARIANT& v) {
  Bytes out;
  ULONG n = CComSafeArrayExt::GetByteCount(v);
  if (n == 0) return out;
  void* data = nullptr;
  SafeArrayAccessData(v.parray, &data);
  out.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + n);
  // Ends the access begun above; an array still locked could not be destroyed with its variant.
  SafeArrayUnaccessData(v.parray);
  return out;
}

class StateDriver {
 public:
  explicit StateDriver(CProtocolState* state, ULONGLONG start_tick = 0xFFFFFFFFull - 500)
      : clock_(start_tick, 0), override_(clock_), state_(state) {}
  struct Answer {
    Bytes sent;
    Bytes result;
    CComVariant result_value;
  };
  Answer Feed(const Bytes& device) {
    CComVariant in, out, result;
    if (!device.empty()) CComSafeArrayExt::FromBytes(&in, device.data(), static_cast<ULONG>(device.size()));
    // The returned state takes the next call, so a handover to another state is followed.
    state_ = state_->OnData(&in, &out, &result);
    Answer a;
    a.sent = BytesOf(out);
    a.result = BytesOf(result);
    a.result_value = result;
    return a;
  }
  void Advance(ULONGLONG ms) { clock_.Advance(ms); }
  CProtocolState* State() { return state_.Get(); }

 private:
  // The order matters: the clock must exist before the override takes it and outlive it, and the
  // state, declared last, is released while the override still holds.
  kelo::sys::ManualClock clock_;
  kelo::sys::ScopedClockOverride override_;
  CManagedObjectPtr<CProtocolState> state_;
};

struct Step {
  ULONGLONG advance;
  Bytes device;
  Bytes sent;
  Bytes result;
};

inline void RunDialogue(StateDriver& driver, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    // Time moves before the bytes are fed, so an advance counts from the previous step.
    driver.Advance(steps[i].advance);
    StateDriver::Answer a = driver.Feed(steps[i].device);
    EXPECT_EQ(a.sent, steps[i].sent);
    EXPECT_EQ(a.result, steps[i].result);
  }
}

}  // namespace kelo::protocol_testing
