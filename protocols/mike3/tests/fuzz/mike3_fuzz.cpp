// Fuzz target of the Mike3 answer parsing: the input is a sequence of
// chunks, each a clock advance (in 20 ms steps), a length and that many
// line bytes, fed to the state under a frozen clock.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "atl/ccomvariant.h"
#include "corelib/com_safe_array_ext.h"
#include "protocols/mike3/protocol_state_mike3.h"
#include "sys/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 5000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateMike3> state = MakeManaged<CProtocolStateMike3>();
  std::size_t at = 0;
  while (at + 2 <= size) {
    clock.Advance(data[at] * 20ull);
    std::size_t length = data[at + 1] % 96;
    at += 2;
    if (length > size - at) length = size - at;
    CComVariant in, out, result;
    if (length != 0) CComSafeArrayExt::FromBytes(&in, data + at, static_cast<ULONG>(length));
    at += length;
    if (state->OnData(&in, &out, &result) != state.Get()) std::abort();
    if (result.vt != VT_EMPTY) {
      if (CComSafeArrayExt::GetByteCount(result) != CTelegram::kRecordSize) std::abort();
    }
    if (CComSafeArrayExt::GetByteCount(out) > CTelegram::kMaxRequest) std::abort();
    if (state->GetReceiveLength() > CProtocolStateMike3::kMaxReceive) std::abort();
  }
  return 0;
}
