// Fuzzes the answer handling of the text command link under a frozen clock.
// The input is a sequence of chunks: one byte of clock advance (in 50 ms),
// one byte of length, then that many answer bytes (a length of 0 is a timer
// tick). The traffic log is off.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/modbus/protocol_state_modbus.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CManagedObjectPtr;

using kelo::modbus::CProtocolStateModBus;

namespace {

using kelo::protocol_testing::Require;
using kelo::corelib::CComSafeArrayExt;

std::string_view TextOf(const VARIANT& v) {
  ULONG n = CComSafeArrayExt::GetByteCount(v);
  return n == 0 ? std::string_view() : std::string_view(static_cast<const char*>(v.parray->pvData), n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 3000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateModBus> state =
      new CProtocolStateModBus(std::make_unique<kelo::modbus::CTrafficLog>(std::string()));
  kelo::protocol_testing::FeedChunks(data, size, clock, state.Get(), {255, 50},
                                     [&](const VARIANT& output, const VARIANT& result) {
    Require(state->GetReceiveLength() <= CProtocolStateModBus::kMaxLine + 255);
    std::string_view sent = TextOf(output);
    Require(sent.empty() || (sent.front() == '~' && sent.ends_with("|\r\n")));
    std::string_view record = TextOf(result);
    Require(record.empty() || (record.ends_with("}\r\n") && record.find("|") != std::string_view::npos));
  });
  return 0;
}
