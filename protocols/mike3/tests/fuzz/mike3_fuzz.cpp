// Fuzz target of the Mike3 answer parsing: the input is a sequence of
// chunks, each a clock advance (in 20 ms steps), a length and that many
// line bytes, fed to the state under a frozen clock.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/mike3/protocol_state_mike3.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using namespace kelo::mike3;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 5000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateMike3> state = MakeManaged<CProtocolStateMike3>();
  kelo::protocol_testing::FeedChunks(data, size, clock, state.Get(), {95, 20},
                                     [&](const VARIANT& out, const VARIANT& result) {
    if (result.vt != VT_EMPTY) {
      if (CComSafeArrayExt::GetByteCount(result) != CTelegram::kRecordSize) std::abort();
    }
    if (CComSafeArrayExt::GetByteCount(out) > CTelegram::kMaxRequest) std::abort();
    if (state->GetReceiveLength() > CProtocolStateMike3::kMaxReceive) std::abort();
  });
  return 0;
}
