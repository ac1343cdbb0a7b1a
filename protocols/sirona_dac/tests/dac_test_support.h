// Helpers of the DAC tests: a state driven one Process call at a time under
// a frozen clock, dialogue tables, and a unit that answers 5-byte requests
// from a table of values.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/framework/protocol_state.h"
#include "platform/sys/clock.h"

namespace kelo::sirona_dac {

namespace dac_test {

using Bytes = std::vector<BYTE>;

inline Bytes BytesOf(const VARIANT& v) {
  Bytes out;
  ULONG n = kelo::corelib::CComSafeArrayExt::GetByteCount(v);
  void* data = nullptr;
  if (n == 0 || FAILED(SafeArrayAccessData(v.parray, &data))) return out;
  out.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + n);
  SafeArrayUnaccessData(v.parray);
  return out;
}

inline BYTE Xor(const Bytes& b, size_t count) {
  BYTE x = 0;
  for (size_t i = 0; i < count && i < b.size(); ++i) x ^= b[i];
  return x;
}

// A 5-byte telegram: four bytes and their XOR.
inline Bytes Telegram(BYTE b0, BYTE b1, BYTE b2 = 0, BYTE b3 = 0) {
  Bytes t{b0, b1, b2, b3};
  t.push_back(Xor(t, 4));
  return t;
}

inline Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The stamp of records written now: the up-time in hundredths of a state
// that has been called since the clock's start.
inline ULONGLONG StampNow() { return GetTickCount64() / 10; }

// A record as the tests expect it, stamped with the moment of delivery:
// the head is written here and the check byte of a process-data image is
// summed over the stamped bytes.
inline Bytes Stamped(Bytes record, ULONGLONG stamp) {
  if (record.size() < 13) return record;
  for (int i = 0; i < 8; ++i) record[5 + i] = static_cast<BYTE>(stamp >> (8 * i));
  if (record.size() == 37 && record[4] == 1) {
    BYTE sum = 0;
    for (int i = 0; i < 36; ++i) sum = static_cast<BYTE>(sum + record[i]);
    record[36] = sum;
  }
  return record;
}

// Head of a record of the given type over a payload (stamp left 0).
inline Bytes Framed(BYTE type, const Bytes& payload) {
  size_t total = payload.size() + 13;
  Bytes r{0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), type};
  r.resize(13, 0);
  return Concat(r, payload);
}
inline Bytes Message(const Bytes& received) { return Framed(3, received); }
inline Bytes Printout(const std::string& text) { return Framed(4, Bytes(text.begin(), text.end())); }

// The fields of a process-data image; bytes not named stay 0.
struct ProcessFields {
  BYTE variant;
  WORD temperature = 0, pressure = 0;
  DWORD cycles = 0;
  BYTE program = 0;
  DWORD serial = 0;  // 24 bits
  BYTE state = 0;
};

inline Bytes Process(const ProcessFields& f) {
  Bytes r(37, 0);
  r[0] = 0xED, r[1] = 0xFE, r[2] = 37, r[4] = 1, r[13] = f.variant;
  r[15] = static_cast<BYTE>(f.temperature >> 8), r[16] = static_cast<BYTE>(f.temperature);
  r[21] = static_cast<BYTE>(f.pressure >> 8), r[22] = static_cast<BYTE>(f.pressure);
  r[25] = static_cast<BYTE>(f.cycles % 100), r[26] = static_cast<BYTE>(f.cycles % 10000 / 100);
  r[27] = static_cast<BYTE>(f.cycles / 10000);
  r[23] = f.program;
  r[31] = static_cast<BYTE>(f.serial), r[32] = static_cast<BYTE>(f.serial >> 8), r[33] = static_cast<BYTE>(f.serial >> 16);
  r[34] = f.state;
  return r;
}

class Driver {
 public:
  // Starts half a second before the 32-bit tick wraps, so the first
  // time-outs straddle it.
  explicit Driver(kelo::protocols::CProtocolState* state, ULONGLONG start = 0xFFFFFFFFull - 500)
      : clock_(start, 0), override_(clock_), state_(state) {}

  struct Answer {
    Bytes sent;
    Bytes record;
  };

  // One Process call: the device's bytes (none = a tick). Follows the state
  // the call answers, as the protocol object does.
  Answer Feed(const Bytes& device) {
    CComVariant in, out, result;
    if (!device.empty()) kelo::corelib::CComSafeArrayExt::FromBytes(&in, device.data(), static_cast<ULONG>(device.size()));
    state_ = state_->OnData(&in, &out, &result);
    return {BytesOf(out), BytesOf(result)};
  }
  void Advance(ULONGLONG ms) { clock_.Advance(ms); }
  kelo::protocols::CProtocolState* State() { return state_.Get(); }

 private:
  kelo::sys::ManualClock clock_;
  kelo::sys::ScopedClockOverride override_;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> state_;
};

// One call: after advancing the clock, the device's bytes (none = tick),
// what goes to the line and what to the parser (empty = nothing; a record
// is given unstamped and stamped with the moment of the call).
struct Step {
  ULONGLONG advance;
  Bytes device;
  Bytes sent;
  Bytes record;
};

inline void RunDialogue(Driver& driver, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    driver.Advance(steps[i].advance);
    Driver::Answer a = driver.Feed(steps[i].device);
    EXPECT_EQ(a.sent, steps[i].sent);
    EXPECT_EQ(a.record, steps[i].record.empty() ? Bytes{} : Stamped(steps[i].record, StampNow()));
  }
}

// A unit that answers each 5-byte request from a table keyed by the
// request's first two bytes (a command pair or an address): the echo of
// the first byte, the three data bytes of the table and their XOR.
class TableUnit {
 public:
  void Set(BYTE k0, BYTE k1, BYTE b1, BYTE b2, BYTE b3) { values_[{k0, k1}] = {b1, b2, b3}; }
  // Silence for a request the table does not hold or a malformed one.
  Bytes Answer(const Bytes& request) const {
    if (request.size() != 5 || request[4] != Xor(request, 4)) return {};
    auto it = values_.find({request[0], request[1]});
    if (it == values_.end()) return {};
    return Telegram(request[0], it->second[0], it->second[1], it->second[2]);
  }

 private:
  std::map<std::pair<BYTE, BYTE>, std::array<BYTE, 3>> values_;
};

// Runs the unit against the state for a number of calls, each after the
// given delay: every call carries the unit's answer (from its table as it
// is at that call) to the request still outstanding. Collects the requests
// written and the records delivered.
struct Transcript {
  std::vector<Bytes> requests;
  std::vector<Bytes> records;
  Bytes outstanding;  // the last request written
};

inline Transcript Converse(Driver& driver, const TableUnit& unit, int calls, ULONGLONG delay, Bytes outstanding = {}) {
  Transcript t;
  t.outstanding = std::move(outstanding);
  for (int i = 0; i < calls; ++i) {
    driver.Advance(delay);
    Driver::Answer a = driver.Feed(t.outstanding.empty() ? Bytes{} : unit.Answer(t.outstanding));
    t.outstanding.clear();
    if (!a.sent.empty()) {
      t.requests.push_back(a.sent);
      t.outstanding = a.sent;
    }
    if (!a.record.empty()) t.records.push_back(a.record);
  }
  return t;
}

}  // namespace dac_test

}  // namespace kelo::sirona_dac
