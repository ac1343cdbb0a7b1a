// Fuzz target of the Heraeus answer parsing: the first byte picks the model,
// then a sequence of chunks, each a clock advance (in 50 ms steps), a length
// and that many line bytes, fed to the state under a frozen clock.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/heraeus/protocol_state_heraeus.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

using kelo::heraeus::CProtocolStateHeraeus;
using kelo::heraeus::CProtocolStateHeraeusBox;
using kelo::heraeus::CProtocolStateHeraeusFunctionLine;
using kelo::heraeus::CProtocolStateHeraeusKelvitron;

namespace {

CProtocolStateHeraeus* MakeState(std::uint8_t selector) {
  switch (selector % 3) {
    case 0:
      return new CProtocolStateHeraeusBox;
    case 1:
      return new CProtocolStateHeraeusFunctionLine;
    default:
      return new CProtocolStateHeraeusKelvitron;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 5000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateHeraeus> state = MakeState(data[0]);
  kelo::protocol_testing::FeedChunks(data + 1, size - 1, clock, state.Get(), {23, 50},
                                     [&](const VARIANT& out, const VARIANT& result) {
    if (result.vt != VT_EMPTY && CComSafeArrayExt::GetByteCount(result) != CProtocolStateHeraeus::kRecordSize) {
      std::abort();
    }
    ULONG sent = CComSafeArrayExt::GetByteCount(out);
    if (sent != 0 && sent != 5) std::abort();
    if (state->GetReceiveLength() >= CProtocolStateHeraeus::kAnswerSize) std::abort();
    if (state->GetStep() > 5) std::abort();
  });
  return 0;
}
