// Fuzzes the autoclave's answer handling under a frozen clock. The input is
// a sequence of chunks: one byte of clock advance (in 50 ms), one byte of
// length, then that many answer bytes (a length of 0 is a timer tick).
#include <cstdint>
#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/euronda/protocol_state_euronda.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

using kelo::euronda::CProtocolStateEuronda;

namespace {

using kelo::protocol_testing::Require;
using kelo::corelib::CComSafeArrayExt;

void CheckRecord(const VARIANT& result) {
  ULONG n = CComSafeArrayExt::GetByteCount(result);
  if (n == 0) return;
  Require(n == kelo::euronda::kRecordSize);
  const BYTE* r = static_cast<const BYTE*>(result.parray->pvData);
  Require(r[0] == 0xED && r[1] == 0xFE && r[2] == 159 && r[3] == 0 && r[4] == 1);
  BYTE sum = 0;
  for (ULONG i = 0; i + 1 < n; ++i) sum = static_cast<BYTE>(sum + r[i]);
  Require(sum == r[n - 1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 3000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateEuronda> state = new CProtocolStateEuronda;
  kelo::protocol_testing::FeedChunks(data, size, clock, state.Get(), {255, 50},
                                     [&](const VARIANT& output, const VARIANT& result) {
    Require(state->GetReceiveLength() <= kelo::euronda::kMaxAnswerSize);
    Require(state->GetStepIndex() <= CProtocolStateEuronda::kFinishStep);
    ULONG sent = CComSafeArrayExt::GetByteCount(output);
    Require(sent == 0 || sent == 18);
    CheckRecord(result);
  });
  return 0;
}
