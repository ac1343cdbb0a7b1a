// The fixture of tests that drive a family's protocol state call by call,
// as a transport drives it, under a clock that only the test moves: what
// the protocol sends, and everything it handed to the parser.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/clock.h"
#include "protocols/framework/protocol_state.h"
#include "protocols/http/testing/variant_bytes.h"

namespace kelo::http::testing {

class SteppedClock final : public kelo::sys::Clock {
 public:
  ULONGLONG MonotonicMilliseconds() override { return ms_; }
  ULONGLONG UtcFileTime() override { return utc_base_ + ms_ * 10000; }
  void Advance(ULONGLONG ms) { ms_ += ms; }
  // The UTC time (FILETIME units) at the clock's present moment.
  void SetUtc(ULONGLONG file_time) { utc_base_ = file_time - ms_ * 10000; }

 private:
  ULONGLONG ms_ = 0xFFFFFFFFull - 10000;  // the tick count wraps during each test
  ULONGLONG utc_base_ = 133000000000000000ull;
};

using StateMaker = std::function<kelo::protocols::CProtocolStateExt*()>;

class SteppedStateTest : public ::testing::Test {
 protected:
  void Use(const StateMaker& make) {
    state_ = make();
    results_.clear();
  }
  // One call as the transport makes it; what the protocol sends.
  std::string Tick(const std::string& bytes = {}) {
    CComVariant in, out, result;
    if (!bytes.empty()) kelo::corelib::CComSafeArrayExt::FromBytes(&in, bytes.data(), static_cast<ULONG>(bytes.size()));
    state_->OnData(&in, &out, &result);
    if (result.vt == (VT_ARRAY | VT_UI1)) results_ += BytesOf(result);
    return out.vt == (VT_ARRAY | VT_UI1) ? BytesOf(out) : std::string();
  }
  // The request line of what the protocol sends after ms, or empty.
  std::string After(ULONGLONG ms) {
    clock_.Advance(ms);
    std::string out = Tick();
    return out.substr(0, out.find("\r\n"));
  }
  // Hands an answer over in one read, then lets the protocol take it in;
  // what it sends in the second call (a request due at once), or empty.
  std::string Answer(const std::string& bytes) {
    Tick(bytes);
    return Tick();
  }

  SteppedClock clock_;
  kelo::sys::ScopedClockOverride frozen_{clock_};
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolStateExt> state_;
  std::string results_;
};

}  // namespace kelo::http::testing
