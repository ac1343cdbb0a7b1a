// Fuzz target of the OPC UA client: the input is a sequence of chunks, each
// a clock advance (in 100 ms steps), a length and that many server bytes,
// fed to the protocol state under a frozen clock. Every call must hand the
// server's bytes on to the parser unchanged (or nothing, or the request to
// end the connection), write only whole client messages, and keep what the
// client buffers within the agreed sizes. Memory: libFuzzer's default cap
// (-rss_limit_mb=2048) holds; the client's buffer bound is checked per call.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/contracts/protocol_interfaces.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/clock.h"
#include "protocols/opcua/protocol_state_opcua.h"
#include "protocols/opcua/variable_lists.h"
#include "protocols/testing/fuzz_chunks.h"

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::protocols::kProtocolResultDropLink;

using kelo::opcua_protocol::CProtocolStateOpcUa;

namespace {

using kelo::opcua_protocol::OpcUaClient;
using kelo::protocol_testing::Require;
using kelo::corelib::CComSafeArrayExt;

// The client's output: whole messages of the four kinds it sends.
void RequireWholeMessages(const VARIANT& output) {
  const ULONG length = CComSafeArrayExt::GetByteCount(output);
  if (length == 0) return;
  const auto* bytes = static_cast<const std::uint8_t*>(output.parray->pvData);
  ULONG at = 0;
  while (at < length) {
    Require(length - at >= 8);
    const std::uint32_t size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 |
                               static_cast<std::uint32_t>(bytes[at + 7]) << 24;
    Require(size >= 8 && size <= length - at && size <= OpcUaClient::kSendBufferSize);
    const char* type = reinterpret_cast<const char*>(bytes + at);
    Require(std::memcmp(type, "HEL", 3) == 0 || std::memcmp(type, "OPN", 3) == 0 ||
            std::memcmp(type, "MSG", 3) == 0 || std::memcmp(type, "CLO", 3) == 0);
    at += size;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 5000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  // A kind with a variable list, so that the client opens a connection and
  // every server byte meets its framing, not only the hand-on to the parser.
  CManagedObjectPtr<CProtocolStateOpcUa> state =
      MakeManaged<CProtocolStateOpcUa>(kelo::opcua_protocol::kDeviceHpMed);
  std::size_t at = 0;
  bool first_call = true;
  while (at + 2 <= size) {
    clock.Advance(data[at] * 100ull);
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    at += 2;
    CComVariant input, output, result;
    if (length != 0) CComSafeArrayExt::FromBytes(&input, data + at, static_cast<ULONG>(length));
    Require(state->OnData(&input, &output, &result) == state.Get());
    if (result.vt == VT_UI4) {
      Require(result.ulVal == kProtocolResultDropLink);
    } else if (length != 0) {
      Require(CComSafeArrayExt::GetByteCount(result) == length);
      Require(std::memcmp(result.parray->pvData, data + at, length) == 0);
    } else {
      Require(result.vt == VT_EMPTY);
    }
    RequireWholeMessages(output);
    // The client speaks first: its first call says Hello.
    if (first_call) {
      Require(CComSafeArrayExt::GetByteCount(output) >= 8 &&
              std::memcmp(output.parray->pvData, "HEL", 3) == 0);
      first_call = false;
    }
    const OpcUaClient* client = state->Client();
    Require(client != nullptr &&
            client->BufferedBytes() <= OpcUaClient::kReceiveBufferSize + OpcUaClient::kMaxMessageSize);
    at += length;
  }
  return 0;
}
