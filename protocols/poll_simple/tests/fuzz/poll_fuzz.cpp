// Fuzz target of every poll of the module. The first byte picks the
// protocol class; then chunks follow, each: a clock step (below 0x80: ten
// milliseconds a step; from 0x80: half a second a step), a control byte
// (from 0x80: a Control call with hint 1 or 2 before the chunk's
// Process), a length and that many device bytes (a timer tick when none).
// After every call: the receive buffer within its bound, the request
// within reason and every record handed to the parser well framed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/poll_simple/poll_states.h"
#include "protocols/poll_simple/protocol_state_poll_assistina.h"
#include "protocols/poll_simple/protocol_state_poll_bandelin_trison.h"
#include "protocols/poll_simple/protocol_state_poll_duerr_hc90.h"
#include "protocols/poll_simple/protocol_state_poll_euronda_next_e9.h"
#include "protocols/poll_simple/protocol_state_poll_modbus.h"
#include "protocols/poll_simple/protocol_state_poll_shp_laboklav.h"
#include "protocols/poll_simple/protocol_state_poll_sirona_dac_mk4.h"
#include "platform/sys/clock.h"

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

using kelo::protocols::CProtocolStateNg;

using namespace kelo::poll_simple;

namespace {

using kelo::corelib::CComSafeArrayExt;

enum class Output { kText, kRecords, kTimedRecords };

struct Poll {
  PollStateFactory create;
  Output output;
};

const Poll kPolls[] = {
    {CreateGenericState, Output::kText},
    {CreateHd450State, Output::kText},
    {CreateState<CProtocolStatePollJumoDira>, Output::kRecords},
    {CreateState<CProtocolStatePollEnviroFalkOsmose>, Output::kRecords},
    {CreateState<CProtocolStatePollDuerrHc90>, Output::kText},
    {CreateState<CProtocolStatePollBandelinTrison>, Output::kText},
    {CreateState<CProtocolStatePollEurondaNextE9>, Output::kTimedRecords},
    {CreateState<CProtocolStatePollAssistina>, Output::kRecords},
    {CreateState<CProtocolStatePollSironaDacMk4>, Output::kRecords},
    {CreateState<CProtocolStatePollShpLaboklav>, Output::kRecords},
};

// No request of these polls is longer than this.
constexpr ULONG kMaxRequest = 512;

void Require(bool condition) {
  if (!condition) std::abort();
}

// One or more TraceRecords, end to end.
void CheckRecords(const BYTE* p, ULONG n, BYTE format) {
  ULONG at = 0;
  while (at < n) {
    Require(n - at >= 6 && p[at] == 0xED && p[at + 1] == 0xFE);
    ULONG length = p[at + 2] | (p[at + 3] << 8);
    ULONG head = format == 1 ? 14 : 6;
    Require(length > head && length <= n - at);
    Require(p[at + 4] <= 2 && p[at + 5] == format);
    at += length;
  }
}

void Check(CProtocolStateNg& state, const Poll& poll, const VARIANT& out, const VARIANT& result) {
  Require(state.GetInput().GetLength() <= state.GetMaxInput());
  Require(out.vt == VT_EMPTY || out.vt == (VT_ARRAY | VT_UI1));
  Require(CComSafeArrayExt::GetByteCount(out) <= kMaxRequest);
  Require(result.vt == VT_EMPTY || result.vt == (VT_ARRAY | VT_UI1));
  ULONG n = CComSafeArrayExt::GetByteCount(result);
  if (n == 0) return;
  void* data = nullptr;
  Require(SUCCEEDED(SafeArrayAccessData(result.parray, &data)));
  const BYTE* p = static_cast<const BYTE*>(data);
  if (poll.output == Output::kText) {
    Require(n <= state.GetMaxInput() + kMaxRequest + 2);
  } else {
    CheckRecords(p, n, poll.output == Output::kTimedRecords ? 1 : 0);
  }
  SafeArrayUnaccessData(result.parray);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Poll& poll = kPolls[data[0] % std::size(kPolls)];
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 500, 133485120000000000ULL);
  kelo::sys::ScopedClockOverride over(clock);
  CManagedObjectPtr<CProtocolStateNg> state = poll.create();
  state->Reset();
  std::size_t at = 1;
  while (at + 3 <= size) {
    BYTE step = data[at], control = data[at + 1];
    std::size_t length = data[at + 2];
    at += 3;
    length = std::min(length, size - at);
    clock.Advance(step < 0x80 ? step * 10ull : (step - 0x80) * 500ull);
    if (control & 0x80) {
      CComVariant hint(1 + (control & 1)), in(static_cast<int>((control >> 1) & 0x3F)), out;
      Require(state->OnControl(&hint, &in, &out) == state.Get());
    }
    CComVariant in, out, result;
    if (length > 0) CComSafeArrayExt::FromBytes(&in, data + at, static_cast<ULONG>(length));
    at += length;
    Require(state->OnData(&in, &out, &result) == state.Get());
    Check(*state, poll, out, result);
  }
  return 0;
}
