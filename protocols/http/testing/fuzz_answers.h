// FuzzAnswers: a device's answers to the requests of a web-interface
// family, for the families' fuzz targets. The first byte gives the size
// of the reads (1 to 256 bytes); the rest is the answers, separated by
// lines "~~~". Before each answer the clock moves on a second at a time
// until the protocol sends a request (for at most two minutes); then the
// answer arrives read by read, and one more call follows. After the last
// answer the protocol runs on for ten minutes with nothing coming.
// Checks: the state stays itself; what it sends is nothing or whole
// requests; what it hands the parser stays within a bound of what came
// in (blocks in base64 and JSON, never a growing copy). Header-only: fuzz
// targets link no test libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/clock.h"
#include "protocols/framework/protocol_state.h"
#include "protocols/http/testing/variant_bytes.h"
#include "platform/sys/testing/fuzz_check.h"

namespace kelo::http::testing {

using kelo::sys::testing::Require;

// Holds the frozen clock: the state is made after the driver and run by it.
class FuzzAnswerDriver {
 public:
  // One call; whether the protocol sent something.
  bool Call(std::string_view bytes = {}) {
    CComVariant in, out, result;
    if (!bytes.empty()) kelo::corelib::CComSafeArrayExt::FromBytes(&in, bytes.data(), static_cast<ULONG>(bytes.size()));
    Require(state_->OnData(&in, &out, &result) == state_);
    received_ += bytes.size();
    handed_ += BytesOf(result).size();
    Require(handed_ <= 8 * received_ + (1u << 20));
    const std::string sent = BytesOf(out);
    if (sent.empty()) return false;
    Require(sent.rfind("GET ", 0) == 0 || sent.rfind("POST ", 0) == 0);
    Require(sent.find("\r\n\r\n") != std::string::npos);
    return true;
  }
  void Wait(ULONGLONG ms) { clock_.Advance(ms); }

  void Run(const std::uint8_t* data, std::size_t size, kelo::protocols::CProtocolState* state) {
    state_ = state;
    if (size == 0) return;
    const std::size_t read = static_cast<std::size_t>(data[0]) + 1;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (!rest.empty()) {
      const std::size_t end = rest.find("\n~~~\n");
      const std::string_view answer = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 5);
      bool asked = false;
      for (int second = 0; second < 120 && !asked; ++second) {
        Wait(1000);
        asked = Call();
      }
      for (std::size_t at = 0; at < answer.size(); at += read) Call(answer.substr(at, read));
      Call();
    }
    for (int second = 0; second < 600; second += 5) {
      Wait(5000);
      Call();
    }
  }

 private:
  kelo::sys::ManualClock clock_{0xFFFFFFFFull - 100000, 133000000000000000ull};
  kelo::sys::ScopedClockOverride frozen_{clock_};
  kelo::protocols::CProtocolState* state_ = nullptr;
  std::size_t received_ = 0;
  std::size_t handed_ = 0;
};

// The whole target of a family whose state needs nothing but its host.
template <class State>
int FuzzFamilyAnswers(const std::uint8_t* data, std::size_t size, const char* host) {
  FuzzAnswerDriver driver;
  kelo::corelib::CManagedObjectPtr<State> state = new State;
  state->SetHost(host);
  driver.Run(data, size, state.Get());
  return 0;
}

}  // namespace kelo::http::testing
