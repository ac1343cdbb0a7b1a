// Fuzzes the answer handling of the Jumo poll under a frozen clock. The
// input is a sequence of chunks: one byte of clock advance (in 20 ms), one
// byte of length, then that many answer bytes (a length of 0 is a tick).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/jumo/frame_modbus.h"
#include "protocols/jumo/protocol_state_jumo.h"
#include "protocols/ng/crc16.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CManagedObjectPtr;

using kelo::protocols::CCrc16ModBus;

using namespace kelo::jumo;

namespace {

using kelo::protocol_testing::Require;
using kelo::corelib::CComSafeArrayExt;

const BYTE* DataOf(const VARIANT& v) { return static_cast<const BYTE*>(v.parray->pvData); }

void CheckRequest(const VARIANT& output) {
  ULONG n = CComSafeArrayExt::GetByteCount(output);
  if (n == 0) return;
  static const BYTE kRequests[3][8] = {{0x01, 0x03, 0x00, 0x2F, 0x00, 0x05, 0xB4, 0x00},
                                       {0x01, 0x03, 0x00, 0x00, 0x00, 0x27, 0x05, 0xD0},
                                       {0x01, 0x03, 0x00, 0x35, 0x00, 0x70, 0x54, 0x20}};
  Require(n == 8);
  Require(std::any_of(std::begin(kRequests), std::end(kRequests),
                      [&](const BYTE* r) { return std::memcmp(r, DataOf(output), 8) == 0; }));
}

// A record holds a whole answer of the right size with a good CRC.
void CheckRecord(const VARIANT& result) {
  ULONG n = CComSafeArrayExt::GetByteCount(result);
  if (n == 0) return;
  const BYTE* r = DataOf(result);
  Require(n >= 15 + 5 && r[0] == 0xED && r[1] == 0xFE && (r[2] | (r[3] << 8)) == static_cast<int>(n) && r[4] == 1);
  const BYTE* answer = r + 15;
  ULONG body = answer[2] + 3u;
  Require(answer[0] == 1 && answer[1] == 3 && body + 2 <= n - 15);
  WORD start = static_cast<WORD>(r[13] | (r[14] << 8));
  Require((start == 47 && answer[2] == 10) || (start == 0 && answer[2] == 78) || (start == 53 && answer[2] == 224));
  CCrc16ModBus crc;
  crc.UpdateBlock(answer, body, true);
  Require(crc.GetValue() == (answer[body] | (answer[body + 1] << 8)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 3000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateJumo> state = new CProtocolStateJumo;
  kelo::protocol_testing::FeedChunks(data, size, clock, state.Get(), {255, 20},
                                     [&](const VARIANT& output, const VARIANT& result) {
    // The longest answer and one more read at most.
    Require(state->GetBuffer().GetLength() <= 229 + 255);
    CheckRequest(output);
    CheckRecord(result);
  });
  return 0;
}
