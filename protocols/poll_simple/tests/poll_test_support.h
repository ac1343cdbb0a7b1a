// Helpers of the poll tests: a poll state driven one Process call at a
// time under a frozen clock, and dialogues as tables of steps.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/poll_simple/poll_states.h"
#include "platform/sys/clock.h"

namespace kelo::poll_simple {

namespace poll_test {

using Bytes = std::string;

inline Bytes BytesOf(const VARIANT& v) {
  Bytes s;
  ULONG n = kelo::corelib::CComSafeArrayExt::GetByteCount(v);
  void* data = nullptr;
  if (n == 0 || FAILED(SafeArrayAccessData(v.parray, &data))) return s;
  s.assign(static_cast<const char*>(data), n);
  SafeArrayUnaccessData(v.parray);
  return s;
}

inline Bytes B(std::initializer_list<int> bytes) {
  Bytes s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

inline Bytes Little(unsigned long long value, int count) {
  Bytes s;
  for (int i = 0; i < count; ++i) s += static_cast<char>(value >> (8 * i));
  return s;
}

// A TraceRecord with the short head.
inline Bytes Record(int kind, const Bytes& payload) {
  return Little(0xFEED, 2) + Little(payload.size() + 6, 2) + B({kind, 0}) + payload;
}

// A TraceRecord with the long head and its time stamp.
inline Bytes LongRecord(int kind, unsigned long long ms, const Bytes& payload) {
  return Little(0xFEED, 2) + Little(payload.size() + 14, 2) + B({kind, 1}) + Little(ms, 8) + payload;
}

struct Answer {
  Bytes sent;
  Bytes result;
};

// A state as its protocol class builds it, the clock frozen at start.
class Driver {
 public:
  // 1 January 2024, 12:00 UTC.
  static constexpr ULONGLONG kUtcStart = 133485120000000000ULL;

  explicit Driver(PollStateFactory create, ULONGLONG start = 100000)
      : clock_(start, kUtcStart), override_(clock_), state_(create()) {
    state_->Reset();
  }

  Answer Feed(const Bytes& device) {
    CComVariant in, out, result;
    if (!device.empty()) kelo::corelib::CComSafeArrayExt::FromBytes(&in, device.data(), static_cast<ULONG>(device.size()));
    EXPECT_EQ(state_->OnData(&in, &out, &result), state_.Get());
    return {BytesOf(out), BytesOf(result)};
  }
  void Control(VARIANT hint, VARIANT in) {
    CComVariant out;
    EXPECT_EQ(state_->OnControl(&hint, &in, &out), state_.Get());
  }
  void Advance(ULONGLONG ms) { clock_.Advance(ms); }
  ULONGLONG Now() { return clock_.MonotonicMilliseconds(); }
  kelo::protocols::CProtocolStateNg& State() { return *state_; }

 private:
  kelo::sys::ManualClock clock_;
  kelo::sys::ScopedClockOverride override_;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolStateNg> state_;
};

// One Process call: the clock moves on by advance, the device's bytes come
// in (none: a timer tick), and what goes to the line and to the parser is
// checked.
struct Step {
  ULONGLONG advance;
  Bytes device;
  Bytes sent;
  Bytes result;
  const char* note = "";
};

inline std::string Hex(const Bytes& bytes) {
  std::string s;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02X ", c);
    s += b;
  }
  return s;
}

inline void RunDialogue(Driver& driver, const std::vector<Step>& steps) {
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "step " << n++ << " " << s.note);
    driver.Advance(s.advance);
    Answer a = driver.Feed(s.device);
    EXPECT_EQ(a.sent, s.sent) << Hex(a.sent);
    EXPECT_EQ(a.result, s.result) << Hex(a.result);
  }
}

}  // namespace poll_test

}  // namespace kelo::poll_simple
