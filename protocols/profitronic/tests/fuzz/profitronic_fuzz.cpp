// Fuzz target of the Profitronic answer parsing: the input is a sequence of
// chunks, each a clock advance (in 25 ms steps), a length and that many
// line bytes, fed to the state under a frozen clock.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/profitronic/protocol_state_profitronic.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using namespace kelo::profitronic;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 5000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateProfitronic> state = MakeManaged<CProtocolStateProfitronic>();
  kelo::protocol_testing::FeedChunks(data, size, clock, state.Get(), {15, 25},
                                     [&](const VARIANT& out, const VARIANT& result) {
    if (result.vt == (VT_ARRAY | VT_UI1)) {
      ULONG n = CComSafeArrayExt::GetByteCount(result);
      if (n != 160 && n != 342) std::abort();
    } else if (result.vt != VT_EMPTY && result.vt != VT_UI4) {
      std::abort();
    }
    ULONG sent = CComSafeArrayExt::GetByteCount(out);
    if (sent != 0 && sent != 1 && sent != 5) std::abort();
    if (state->GetReceiveLength() > CProtocolStateProfitronic::kMaxReceive) std::abort();
  });
  return 0;
}
