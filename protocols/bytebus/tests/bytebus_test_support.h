// Helpers of the ByteBus tests: a frozen clock, frames as a device sends
// them and the state driven one Process call at a time.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/bytebus/bytebus_frame.h"
#include "protocols/bytebus/protocol_state_bytebus.h"
#include "platform/sys/clock.h"

namespace bytebus_test {

using kelo::bytebus::CProtocolStateByteBus;

using kelo::bytebus::Bytes;

inline Bytes BytesOf(const VARIANT& v) {
  Bytes out;
  ULONG n = kelo::corelib::CComSafeArrayExt::GetByteCount(v);
  if (n == 0) return out;
  void* data = nullptr;
  SafeArrayAccessData(v.parray, &data);
  out.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + n);
  SafeArrayUnaccessData(v.parray);
  return out;
}

// A device's information frame: N(R) as given, information after the control byte.
inline Bytes Info(int nr, Bytes information) {
  Bytes body{0x01, static_cast<BYTE>(0x10 + nr * 32)};
  body.insert(body.end(), information.begin(), information.end());
  return body;
}
inline Bytes Rr(int nr) { return {0x01, static_cast<BYTE>(0x11 + nr * 32)}; }
inline const Bytes kUa{0x01, 0x73}, kSnrm{0x01, 0x93}, kDisc{0x01, 0x53};

inline Bytes Record(const Bytes& payload) {
  ULONG total = static_cast<ULONG>(payload.size() + 6);
  Bytes r{0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 1, 1};
  r.insert(r.end(), payload.begin(), payload.end());
  return r;
}

struct Answer {
  Bytes sent;    // the decoded body of the frame written to the line, or empty
  Bytes record;  // the Result bytes, or empty
};

class Link {
 public:
  // Starts half a second before the 32-bit tick wraps, so the first delays straddle it.
  explicit Link(LONG mode, ULONGLONG start = 0xFFFFFFFFull - 500)
      : clock_(start, 0), override_(clock_), state_(kelo::corelib::MakeManaged<CProtocolStateByteBus>(mode)) {}

  Answer FeedRaw(const Bytes& bytes) {
    CComVariant in, out, result;
    if (!bytes.empty()) kelo::corelib::CComSafeArrayExt::FromBytes(&in, bytes.data(), static_cast<ULONG>(bytes.size()));
    EXPECT_EQ(state_->OnData(&in, &out, &result), state_.Get());
    Answer a;
    Bytes wire = BytesOf(out);
    if (!wire.empty()) {
      auto bounds = kelo::bytebus::FindFrame(wire);
      EXPECT_TRUE(bounds && bounds->end + 2 == wire.size() && bounds->start == 2);
      if (bounds) {
        auto body = kelo::bytebus::DecodeFrame(wire, *bounds);
        EXPECT_TRUE(body.has_value());
        if (body) a.sent = *body;
      }
    }
    a.record = BytesOf(result);
    return a;
  }
  // One device frame (or a tick for an empty body).
  Answer Feed(const Bytes& body) { return FeedRaw(body.empty() ? Bytes{} : kelo::bytebus::EncodeFrame(body)); }

  void Advance(ULONGLONG ms) { clock_.Advance(ms); }
  CProtocolStateByteBus& State() { return *state_; }
  DWORD StateNumber() { return state_->GetLinkState() & CProtocolStateByteBus::kStateMask; }

 private:
  kelo::sys::ManualClock clock_;
  kelo::sys::ScopedClockOverride override_;
  kelo::corelib::CManagedObjectPtr<CProtocolStateByteBus> state_;
};

// One call: after advancing the clock, the device's frame (none = tick), and
// what the host sends and hands to the parser (empty = nothing).
struct Step {
  ULONGLONG advance;
  Bytes device;
  Bytes sent;
  Bytes record;
};

inline void RunSteps(Link& link, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    link.Advance(steps[i].advance);
    Answer a = link.Feed(steps[i].device);
    EXPECT_EQ(a.sent, steps[i].sent);
    EXPECT_EQ(a.record, steps[i].record.empty() ? Bytes{} : Record(steps[i].record));
  }
}

}  // namespace bytebus_test
