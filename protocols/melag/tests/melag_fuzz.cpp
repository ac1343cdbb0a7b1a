// Fuzzes the sealer's answer handling under a frozen clock. The input is a
// sequence of chunks: one byte of clock advance (in 50 ms), one byte of
// length, then that many answer bytes (a length of 0 is a timer tick).
#include <cstdint>
#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/melag/protocol_state_melag.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

using kelo::melag::CProtocolStateMelag;

namespace {

using kelo::protocol_testing::Require;
using kelo::corelib::CComSafeArrayExt;

// A record is the head (magic, length, 1, 1) and one whole, checked answer.
void CheckRecord(const VARIANT& result) {
  ULONG n = CComSafeArrayExt::GetByteCount(result);
  if (n == 0) return;
  const BYTE* r = static_cast<const BYTE*>(result.parray->pvData);
  Require(n >= 9 && r[0] == 0xED && r[1] == 0xFE && (r[2] | (r[3] << 8)) == static_cast<int>(n));
  Require(r[4] == 1 && r[5] == 1 && r[6] == 0x01);
  BYTE check = 0;
  for (ULONG i = 7; i + 1 < n; ++i) check ^= r[i];
  Require(check == r[n - 1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 3000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateMelag> state = new CProtocolStateMelag;
  kelo::protocol_testing::FeedChunks(data, size, clock, state.Get(), {255, 50},
                                     [&](const VARIANT& output, const VARIANT& result) {
    Require(state->GetReceiveLength() <= CProtocolStateMelag::kMaxReceive);
    ULONG sent = CComSafeArrayExt::GetByteCount(output);
    Require(sent == 0 || sent == 3);
    CheckRecord(result);
  });
  return 0;
}
