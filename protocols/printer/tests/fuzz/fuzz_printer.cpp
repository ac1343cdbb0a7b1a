// Fuzz target of the receipt-printer emulation: chunks of printed bytes
// with time passing between them (protocols/testing/fuzz_chunks.h).
// Caps: everything passed on to the parser is the device's bytes in their
// order, with nothing added or lost but what an open query still holds,
// which is never more than kMaxHeld plus the last chunk; the only answers
// are the two status replies, one byte each.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/printer/protocol_state_printer.h"
#include "protocols/testing/fuzz_chunks.h"

using kelo::corelib::CManagedObjectPtr;

using kelo::printer_protocol::CProtocolStatePrinter;

namespace {

using kelo::protocol_testing::Require;
using kelo::corelib::CComSafeArrayExt;

std::string BytesOf(const VARIANT& value) {
  const ULONG n = CComSafeArrayExt::GetByteCount(value);
  return n == 0 ? std::string() : std::string(static_cast<const char*>(value.parray->pvData), n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 3000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStatePrinter> state = new CProtocolStatePrinter;
  std::string sent;
  std::string passed;
  std::size_t at = 0;
  kelo::protocol_testing::FeedChunks(data, size, clock, state.Get(), {255, 100},
                                     [&](const VARIANT& output, const VARIANT& result) {
    const std::string reply = BytesOf(output);
    Require(reply.empty() || reply == std::string(1, static_cast<char>(CProtocolStatePrinter::kDleReply)) ||
            reply == std::string(1, static_cast<char>(CProtocolStatePrinter::kGsReply)));
    passed += BytesOf(result);
  });
  // The device's bytes in the order FeedChunks handed them over.
  while (at + 2 <= size) {
    const std::size_t length = std::min<std::size_t>(data[at + 1] % 256, size - at - 2);
    sent.append(reinterpret_cast<const char*>(data) + at + 2, length);
    at += 2 + length;
  }
  Require(passed.size() <= sent.size() && sent.compare(0, passed.size(), passed) == 0);
  Require(sent.size() - passed.size() <= CProtocolStatePrinter::kMaxHeld + 255);
  return 0;
}
