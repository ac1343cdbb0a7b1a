// A protocol state driven one Process call at a time under a frozen clock,
// and dialogues written as tables of steps.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "protocols/framework/protocol_state.h"
#include "platform/sys/clock.h"

namespace kelo::protocol_testing {

using Bytes = std::vector<BYTE>;

// The elements of a byte array (empty for anything else).
Bytes BytesOf(const VARIANT& value);
// "01 A0 FF" — for failure messages.
std::string Hex(const Bytes& bytes);

class StateDriver {
 public:
  // 1 January 2024, 12:00 UTC: the wall clock the driver starts at.
  static constexpr ULONGLONG kUtcStart = 133485120000000000ULL;

  // The default start lies half a second before the 32-bit tick count
  // wraps, so the first delays straddle it.
  static constexpr ULONGLONG kDefaultStartTick = 0xFFFFFFFFull - 500;

  // Holds a reference to the state.
  explicit StateDriver(kelo::protocols::CProtocolState* state, ULONGLONG start_tick = kDefaultStartTick);

  struct Answer {
    Bytes sent;                 // Output: the bytes for the line
    Bytes result;               // Result as bytes (empty unless a byte array)
    CComVariant result_value;   // Result as it came (a link status is VT_UI4)
  };

  // One Process call with the device's bytes (empty: a timer tick). The
  // state OnData answers is current from then on.
  Answer Feed(const Bytes& device);
  void Advance(ULONGLONG ms) { clock_.Advance(ms); }
  kelo::protocols::CProtocolState* State() { return state_.Get(); }

 private:
  kelo::sys::ManualClock clock_;
  kelo::sys::ScopedClockOverride override_;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CProtocolState> state_;
};

// After advancing the clock, the device's bytes (none: a tick) and what the
// state writes to the line and hands to the parser (empty: nothing).
struct Step {
  ULONGLONG advance;
  Bytes device;
  Bytes sent;
  Bytes result;
};

// Feeds every step and checks its answer; a failure names the step.
void RunDialogue(StateDriver& driver, const std::vector<Step>& steps);

}  // namespace kelo::protocol_testing
