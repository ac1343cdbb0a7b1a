// Fuzz target of the Sirona answer parsing: the input is a sequence of
// chunks, each a clock advance (in 100 ms steps), a length and that many
// line bytes, fed to the state under a frozen clock that wraps the 32-bit tick.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/sirona/protocol_state_sirona.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::sirona::CProtocolStateSirona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 20000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateSirona> state = MakeManaged<CProtocolStateSirona>();
  kelo::protocol_testing::FeedChunks(data, size, clock, state.Get(), {15, 100},
                                     [&](const VARIANT& out, const VARIANT& result) {
    if (result.vt != VT_EMPTY) {
      if (CComSafeArrayExt::GetByteCount(result) != CProtocolStateSirona::kRecordSize) std::abort();
      const BYTE* r = static_cast<const BYTE*>(result.parray->pvData);
      BYTE sum = 0;
      for (ULONG i = 0; i + 1 < CProtocolStateSirona::kRecordSize; ++i) sum = static_cast<BYTE>(sum + r[i]);
      if (r[0] != 0xED || r[1] != 0xFE || r[2] != 37 || r[36] != sum || out.vt != VT_EMPTY) std::abort();
    }
    if (out.vt != VT_EMPTY && CComSafeArrayExt::GetByteCount(out) != 2) std::abort();
    if (state->GetIndex() >= kelo::sirona::kValueCodes.size()) std::abort();
    if (state->GetReceiveLength() > 1) std::abort();
  });
  return 0;
}
