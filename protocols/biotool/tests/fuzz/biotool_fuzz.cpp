// Fuzz target of the Biotool answer parsing: the input is a sequence of
// chunks, each a clock advance (in 50 ms steps), a length and that many line
// bytes, fed to the state under a frozen clock that wraps the 32-bit tick.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/biotool/protocol_state_biotool.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::biotool::CProtocolStateBiotool;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 5000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateBiotool> state = MakeManaged<CProtocolStateBiotool>();
  kelo::protocol_testing::FeedChunks(data, size, clock, state.Get(), {255, 50},
                                     [&](const VARIANT& out, const VARIANT& result) {
    ULONG record = CComSafeArrayExt::GetByteCount(result);
    if (result.vt != VT_EMPTY) {
      // A record carries its own length and one whole frame whose check byte holds.
      const BYTE* r = static_cast<const BYTE*>(result.parray->pvData);
      if (record < kelo::biotool::kRecordHeadLength + kelo::biotool::kMinFrameLength) std::abort();
      if (r[0] != 0xED || r[1] != 0xFE || r[2] + 256u * r[3] != record) std::abort();
      std::span<const BYTE> frame(r + kelo::biotool::kRecordHeadLength,
                                  record - kelo::biotool::kRecordHeadLength);
      if (kelo::biotool::CheckAnswer(frame).status != kelo::biotool::AnswerStatus::kValid) std::abort();
    }
    if (out.vt != VT_EMPTY && CComSafeArrayExt::GetByteCount(out) != 6) std::abort();
    if (state->GetReceiveLength() > CProtocolStateBiotool::kMaxReceive) std::abort();
  });
  return 0;
}
