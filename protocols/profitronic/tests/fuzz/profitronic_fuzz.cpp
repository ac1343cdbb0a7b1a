// Fuzz target of the Profitronic answer parsing: the input is a sequence of
// chunks, each a clock advance (in 25 ms steps), a length and that many
// line bytes, fed to the state under a frozen clock.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "atl/ccomvariant.h"
#include "corelib/com_safe_array_ext.h"
#include "protocols/profitronic/protocol_state_profitronic.h"
#include "sys/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 5000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateProfitronic> state = MakeManaged<CProtocolStateProfitronic>();
  std::size_t at = 0;
  while (at + 2 <= size) {
    clock.Advance(data[at] * 25ull);
    std::size_t length = data[at + 1] % 16;
    at += 2;
    if (length > size - at) length = size - at;
    CComVariant in, out, result;
    if (length != 0) CComSafeArrayExt::FromBytes(&in, data + at, static_cast<ULONG>(length));
    at += length;
    if (state->OnData(&in, &out, &result) != state.Get()) std::abort();
    if (result.vt == (VT_ARRAY | VT_UI1)) {
      ULONG n = CComSafeArrayExt::GetByteCount(result);
      if (n != 160 && n != 342) std::abort();
    } else if (result.vt != VT_EMPTY && result.vt != VT_UI4) {
      std::abort();
    }
    ULONG sent = CComSafeArrayExt::GetByteCount(out);
    if (sent != 0 && sent != 1 && sent != 5) std::abort();
    if (state->GetReceiveLength() > CProtocolStateProfitronic::kMaxReceive) std::abort();
  }
  return 0;
}
