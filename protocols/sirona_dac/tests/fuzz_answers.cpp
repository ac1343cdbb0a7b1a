// Drives either DAC machine with device bytes under a frozen clock and
// checks what leaves it: requests of 5 bytes with their check byte, and
// records that are whole and framed as the parser reads them.
//
// Input: byte 0 picks the machine (even: universal, odd: DAC 2000); then
// chunks of [clock advance × 50 ms][n][n bytes]. An n of 0xFF is followed
// by three data bytes that become a valid answer to the last request, so
// mutations reach the dialogue beyond its first telegram.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/sirona_dac/protocol_state_dac.h"
#include "protocols/sirona_dac/protocol_state_dac_universal.h"
#include "platform/sys/clock.h"

using kelo::protocols::CProtocolStateNg;

namespace kelo::sirona_dac {

using kelo::protocols::CProtocolState;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

namespace {

using Bytes = std::vector<BYTE>;

Bytes BytesOf(const VARIANT& v) {
  Bytes out;
  ULONG n = CComSafeArrayExt::GetByteCount(v);
  void* data = nullptr;
  if (n == 0 || FAILED(SafeArrayAccessData(v.parray, &data))) return out;
  out.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + n);
  SafeArrayUnaccessData(v.parray);
  return out;
}

void Require(bool condition) {
  if (!condition) std::abort();
}

BYTE Xor4(const BYTE* b) { return static_cast<BYTE>(b[0] ^ b[1] ^ b[2] ^ b[3]); }

void CheckRequest(const Bytes& sent) {
  if (sent.empty()) return;
  Require(sent.size() == 5 && sent[4] == Xor4(sent.data()));
}

void CheckRecord(const Bytes& record) {
  if (record.empty()) return;
  Require(record.size() >= 13 && record[0] == 0xED && record[1] == 0xFE);
  Require(static_cast<size_t>(record[2] | (record[3] << 8)) == record.size());
  BYTE type = record[4];
  Require(type == 1 || type == 3 || type == 4);
  if (type == 1) {
    Require(record.size() == 37);
    BYTE sum = 0;
    for (int i = 0; i < 36; ++i) sum = static_cast<BYTE>(sum + record[i]);
    Require(sum == record[36]);
  } else {
    Require(record.size() > 13);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 3000, 0);
  kelo::sys::ScopedClockOverride over(clock);
  CManagedObjectPtr<CProtocolState> state;
  CProtocolStateDac* table = nullptr;
  CProtocolStateDacUniversal* universal = nullptr;
  if (data[0] & 1) {
    state = table = new CProtocolStateDac2000;
  } else {
    state = universal = new CProtocolStateDacUniversal;
    state->Reset();
  }
  Bytes lastRequest{0, 0, 0, 0, 0};
  size_t at = 1;
  while (at + 2 <= size) {
    clock.Advance(data[at] * 50ull);
    size_t n = data[at + 1];
    at += 2;
    Bytes chunk;
    if (n == 0xFF) {
      if (at + 3 > size) break;
      chunk = {lastRequest[0], data[at], data[at + 1], data[at + 2], 0};
      chunk[4] = Xor4(chunk.data());
      at += 3;
    } else {
      n = std::min(n, size - at);
      chunk.assign(data + at, data + at + n);
      at += n;
    }
    CComVariant in, out, result;
    if (!chunk.empty()) CComSafeArrayExt::FromBytes(&in, chunk.data(), static_cast<ULONG>(chunk.size()));
    Require(state->OnData(&in, &out, &result) == state.Get());
    Bytes sent = BytesOf(out);
    CheckRequest(sent);
    if (!sent.empty()) lastRequest = sent;
    CheckRecord(BytesOf(result));
    if (table != nullptr) Require(table->GetBuffer().GetLength() <= CProtocolStateDac::kMaxReceive);
    if (universal != nullptr) Require(universal->GetInput().GetLength() <= CProtocolStateNg::kMaxInput);
  }
  return 0;
}

}  // namespace kelo::sirona_dac
