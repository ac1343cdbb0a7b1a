// Fuzz target of the ByteBus frame parsing and dialogue, in both modes: the
// input is a sequence of chunks, each a clock advance (in 100 ms steps), a
// length byte whose top bit asks for the chunk to be sent as a well-formed
// frame of that body (so the dialogue gets deep), and the chunk bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/bytebus/protocol_state_bytebus.h"
#include "platform/sys/clock.h"

using kelo::bytebus::CProtocolStateByteBus;

namespace {

using kelo::bytebus::Bytes;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

void Check(const CComVariant& out, const CComVariant& result, CProtocolStateByteBus& state) {
  if (out.vt != VT_EMPTY) {
    ULONG n = CComSafeArrayExt::GetByteCount(out);
    std::span<const BYTE> wire(static_cast<const BYTE*>(out.parray->pvData), n);
    auto bounds = kelo::bytebus::FindFrame(wire);
    if (!bounds || bounds->start != 2 || bounds->end + 2 != n) std::abort();
    auto body = kelo::bytebus::DecodeFrame(wire, *bounds);
    if (!body || body->size() < 2 || (*body)[0] != 1) std::abort();
  }
  if (result.vt != VT_EMPTY) {
    ULONG n = CComSafeArrayExt::GetByteCount(result);
    const BYTE* r = static_cast<const BYTE*>(result.parray->pvData);
    if (n < 6 || r[0] != 0xED || r[1] != 0xFE || r[2] + 256u * r[3] != n || r[4] != 1 || r[5] != 1) std::abort();
  }
  if (state.GetReceiveLength() > CProtocolStateByteBus::kMaxReceive) std::abort();
}

void Run(LONG mode, const std::uint8_t* data, std::size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 5000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateByteBus> state = MakeManaged<CProtocolStateByteBus>(mode);
  std::size_t at = 0;
  while (at + 2 <= size) {
    clock.Advance(data[at] * 100ull);
    bool as_frame = (data[at + 1] & 0x80) != 0;
    std::size_t length = data[at + 1] & 0x7F;
    at += 2;
    if (length > size - at) length = size - at;
    Bytes bytes(data + at, data + at + length);
    at += length;
    if (as_frame) bytes = kelo::bytebus::EncodeFrame(bytes);
    CComVariant in, out, result;
    if (!bytes.empty()) CComSafeArrayExt::FromBytes(&in, bytes.data(), static_cast<ULONG>(bytes.size()));
    if (state->OnData(&in, &out, &result) != state.Get()) std::abort();
    Check(out, result, *state);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run(CProtocolStateByteBus::ModeProcessLog, data, size);
  Run(CProtocolStateByteBus::ModeProcessStart, data, size);
  return 0;
}
