// Fuzzes the answer handling of the Hawo dialogue under a frozen clock. The
// first byte chooses the record form (bit 0: binary); then chunks follow:
// one byte of clock advance (in 50 ms), one byte of length, then that many
// answer bytes (a length of 0 is a timer tick).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/hawo/protocol_state_hawo.h"
#include "protocols/testing/fuzz_chunks.h"
#include "platform/sys/clock.h"

using kelo::corelib::CManagedObjectPtr;

using kelo::hawo::CProtocolStateHawo;

namespace {

using kelo::protocol_testing::Require;
using kelo::corelib::CComSafeArrayExt;

std::string_view TextOf(const VARIANT& v) {
  ULONG n = CComSafeArrayExt::GetByteCount(v);
  return n == 0 ? std::string_view{} : std::string_view(static_cast<const char*>(v.parray->pvData), n);
}

void CheckRequest(std::string_view sent) {
  if (sent.empty()) return;
  Require(sent.size() >= 5 && sent.substr(0, 2) == "RF" && sent.substr(sent.size() - 2) == "\r\n");
  Require(sent.find_first_not_of("RF0123456789 AGIS\r\n") == std::string_view::npos);
}

void CheckRecord(std::string_view record, bool binary) {
  if (record.empty()) return;
  if (binary) {
    Require(record.size() == kelo::hawo::CResultSetHawo::kBinarySize && record.back() == 0);
    for (size_t at : {21u, 27u, 32u}) Require(std::memchr(record.data() + at, 0, at == 21 ? 6 : at == 27 ? 5 : 21));
    return;
  }
  Require(record.back() == '\r' && std::count(record.begin(), record.end(), '\n') == 9);
  Require(std::count(record.begin(), record.end(), '\r') == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  bool binary = (data[0] & 1) != 0;
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 3000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateHawo> state =
      new CProtocolStateHawo(binary ? kelo::hawo::CResultSetHawo::ModeBinary : kelo::hawo::CResultSetHawo::ModeText);
  kelo::protocol_testing::FeedChunks(data + 1, size - 1, clock, state.Get(), {255, 50},
                                     [&](const VARIANT& output, const VARIANT& result) {
    Require(state->GetReceiveLength() <= CProtocolStateHawo::kMaxReceive);
    Require(state->GetTelegram() != nullptr);
    CheckRequest(TextOf(output));
    CheckRecord(TextOf(result), binary);
  });
  return 0;
}
