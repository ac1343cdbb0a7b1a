// Fuzzes the answer handling of the Webeco poll under a frozen clock. The
// input is a sequence of chunks: one byte of clock advance (in 50 ms), one
// byte of length, then that many answer bytes (a length of 0 is a tick).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/webeco/crc16_ccitt.h"
#include "protocols/webeco/protocol_state_webeco.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CManagedObjectPtr;

using namespace kelo::webeco;

namespace {

using kelo::protocol_testing::Require;
using kelo::corelib::CComSafeArrayExt;

const BYTE* DataOf(const VARIANT& v) { return static_cast<const BYTE*>(v.parray->pvData); }

void CheckRequest(const VARIANT& output) {
  ULONG n = CComSafeArrayExt::GetByteCount(output);
  if (n == 0) return;
  const BYTE* r = DataOf(output);
  Require(n == 7 && r[0] == 0x29 && (r[1] == 2 || r[1] == 6) && r[2] == 0);
  Require(CCrc16Ccitt::Compute(r, 7) == 0);
}

// A record has its head, entry counts within their space and a good sum.
void CheckRecord(const VARIANT& result) {
  ULONG n = CComSafeArrayExt::GetByteCount(result);
  if (n == 0) return;
  const BYTE* r = DataOf(result);
  Require(n == 93 && r[0] == 0xED && r[1] == 0xFE && r[2] == 93 && r[3] == 0 && r[4] == 1);
  Require((r[13] | (r[14] << 8)) == 2 && (r[30] | (r[31] << 8)) == 8);
  BYTE sum = 0;
  for (int i = 0; i < 92; ++i) sum = static_cast<BYTE>(sum + r[i]);
  Require(sum == r[92]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 3000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateWebeco> state = new CProtocolStateWebeco;
  kelo::protocol_testing::FeedChunks(data, size, clock, state.Get(), {255, 50},
                                     [&](const VARIANT& output, const VARIANT& result) {
    Require(state->GetReceiveLength() <= CProtocolStateWebeco::kMaxReceive);
    Require(state->GetStepIndex() <= CProtocolStateWebeco::kFinishStep);
    CheckRequest(output);
    CheckRecord(result);
  });
  return 0;
}
