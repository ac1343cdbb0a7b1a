// The client as the socket transport's protocol: every server byte goes on
// unchanged in the same call, the end of a connection is asked for in the
// call after the last bytes, the host and port make the endpoint. The
// conversation fed here is also the fuzz target's seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/contracts/protocol_interfaces.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/com/module_resources.h"
#include "platform/sys/clock.h"
#include "platform/text/code_page.h"
#include "protocols/opcua/obstacle_texts.h"
#include "protocols/opcua/protocol_state_opcua.h"
#include "protocols/opcua/tests/client_driver.h"
#include "protocols/opcua/variable_lists.h"

using kelo::opcua_protocol::CProtocolStateOpcUa;

namespace kelo::opcua_testing {

using kelo::protocols::kProtocolHintClosing;
using kelo::protocols::kProtocolHintDeviceMessage;
using kelo::protocols::kProtocolHintHost;
using kelo::protocols::kProtocolHintPort;
using kelo::protocols::kProtocolHintReason;
using kelo::protocols::kProtocolResultDropLink;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using opcua_protocol::ClientPhase;

KELO_STRING_TABLE(opcua_protocol::kObstacleTexts);

const std::string kSeed = KELO_SOURCE_DIR "/protocols/opcua/tests/corpus/conversation.bin";

// A whole session as a fresh client numbers it (requests 1 to 4), then a
// Read response of the twenty HpMed values.
std::vector<std::string> Conversation() {
  return {
      Acknowledge(65536, 65536),
      OpenChannelResponse({kChannel, 1, 1, 1}, 3600000),
      CreateSessionResponse({kChannel, 1, 2, 2}, {{"anonymous", 0, ""}}),
      ActivateSessionResponse({kChannel, 1, 3, 3}),
      ReadResponse({kChannel, 1, 4, 4}, std::vector<std::int32_t>(20, 7)),
  };
}

// The fuzz input form: a tick first (the Hello), then each answer in
// pieces of at most 255 bytes, 100 ms apart.
std::string AsFuzzChunks(const std::vector<std::string>& answers) {
  std::string chunks("\0\0", 2);
  for (const std::string& answer : answers) {
    for (std::size_t at = 0; at < answer.size(); at += 255) {
      const std::string piece = answer.substr(at, 255);
      chunks += '\1';
      chunks += static_cast<char>(piece.size());
      chunks += piece;
    }
  }
  return chunks;
}

struct Call {
  CComVariant output;
  CComVariant result;
};

Call Pass(CProtocolStateOpcUa& state, const std::string& bytes) {
  Call call;
  CComVariant input;
  if (!bytes.empty()) CComSafeArrayExt::FromBytes(&input, bytes.data(), static_cast<ULONG>(bytes.size()));
  state.OnData(&input, &call.output, &call.result);
  return call;
}

std::string BytesOf(const VARIANT& value) {
  const ULONG length = CComSafeArrayExt::GetByteCount(value);
  return length == 0 ? std::string() : std::string(static_cast<const char*>(value.parray->pvData), length);
}

// The answer to the transport's question after a pass: the device message
// as text, or nothing.
std::string DeviceMessage(CProtocolStateOpcUa& state) {
  CComVariant hint(static_cast<LONG>(kProtocolHintDeviceMessage)), none, out;
  state.OnControl(&hint, &none, &out);
  if (out.vt == VT_EMPTY) return {};
  return out.vt == VT_BSTR ? kelo::text::Utf16ToUtf8(out.bstrVal) : "not a text";
}

TEST(OpcUaProtocolState, HandsEveryServerByteOnAndOpensTheSessionForTheHostAndPort) {
  sys::ManualClock clock(50000, 0);
  sys::ScopedClockOverride frozen(clock);
  CManagedObjectPtr<CProtocolStateOpcUa> state = MakeManaged<CProtocolStateOpcUa>(opcua_protocol::kDeviceHpMed);
  CComVariant host_hint(static_cast<LONG>(kProtocolHintHost)), host("plc.local");
  CComVariant port_hint(static_cast<LONG>(kProtocolHintPort)), port(4841L), out;
  state->OnControl(&host_hint, &host, &out);
  state->OnControl(&port_hint, &port, &out);

  std::string written = BytesOf(Pass(*state, "").output);
  EXPECT_NE(written.find("opc.tcp://plc.local:4841"), std::string::npos);
  for (const std::string& answer : Conversation()) {
    // Cut in two: the first piece alone goes on as it is, too.
    const std::string first = answer.substr(0, 5), rest = answer.substr(5);
    for (const std::string& piece : {first, rest}) {
      Call call = Pass(*state, piece);
      EXPECT_EQ(BytesOf(call.result), piece);
      written += BytesOf(call.output);
    }
  }
  std::vector<SentMessage> sent = ParseSent(written);
  std::vector<std::uint32_t> bodies;
  for (const SentMessage& message : sent) bodies.push_back(message.body_id);
  EXPECT_EQ(bodies, (std::vector<std::uint32_t>{0, opcua::kOpenSecureChannelRequestId, opcua::kCreateSessionRequestId,
                                                opcua::kActivateSessionRequestId, opcua::kReadRequestId}));
  EXPECT_EQ(state->Client()->Phase(), ClientPhase::kActive);
  EXPECT_EQ(DeviceMessage(*state), "");
  {
    // What a stopping transport writes: the session, then the channel, closed.
    CManagedObjectPtr<CProtocolStateOpcUa> closing = MakeManaged<CProtocolStateOpcUa>(opcua_protocol::kDeviceHpMed);
    Pass(*closing, "");
    for (const std::string& answer : Conversation()) Pass(*closing, answer);
    CComVariant closing_hint(static_cast<LONG>(kProtocolHintClosing)), none, farewell;
    closing->OnControl(&closing_hint, &none, &farewell);
    const std::vector<SentMessage> last = ParseSent(BytesOf(farewell));
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].body_id, opcua::kCloseSessionRequestId);
    EXPECT_EQ(last[1].type, "CLO");
    EXPECT_EQ(closing->Client()->Phase(), ClientPhase::kDisconnected);
  }

  // A malformed message: its bytes still reach the parser, the end of the
  // connection is asked for in the next call.
  const std::string bad("MSGF\x04\0\0\0", 8);
  Call last = Pass(*state, bad);
  EXPECT_EQ(BytesOf(last.result), bad);
  EXPECT_EQ(ParseSent(BytesOf(last.output)).back().type, "CLO");
  Call drop = Pass(*state, "");
  EXPECT_EQ(drop.result.vt, VT_UI4);
  EXPECT_EQ(drop.result.ulVal, kProtocolResultDropLink);
  CComVariant reason_hint(static_cast<LONG>(kProtocolHintReason)), none, reason;
  state->OnControl(&reason_hint, &none, &reason);
  ASSERT_EQ(reason.vt, VT_BSTR);
  EXPECT_EQ(CString(reason.bstrVal), "the server sent a message of 4 bytes");
  EXPECT_EQ(Pass(*state, "").result.vt, VT_EMPTY);

  // No Hello before the back-off, one after it.
  clock.Advance(opcua_protocol::OpcUaClient::kFirstBackOffMs);
  EXPECT_EQ(ParseSent(BytesOf(Pass(*state, "").output)).at(0).type, "HEL");
}

TEST(OpcUaProtocolState, WithoutAVariableListItNeverConnectsAndTheDeviceMessageSaysSo) {
  CManagedObjectPtr<CProtocolStateOpcUa> state = MakeManaged<CProtocolStateOpcUa>(2);
  EXPECT_EQ(DeviceMessage(*state), "");
  EXPECT_TRUE(BytesOf(Pass(*state, "").output).empty());
  EXPECT_EQ(DeviceMessage(*state),
            "Aucune liste de variables OPC UA pour ce type d'appareil, rien n'est lu ni enregistr\xc3\xa9 : "
            "v\xc3\xa9rifier le mod\xc3\xa8le de l'appareil");
  EXPECT_EQ(state->TakeEvents().size(), 1u);
  EXPECT_TRUE(BytesOf(Pass(*state, "").output).empty());
  EXPECT_TRUE(state->TakeEvents().empty());
}

TEST(OpcUaProtocolState, TheFuzzSeedIsAWholeSession) {
  const std::string chunks = AsFuzzChunks(Conversation());
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(kSeed, std::ios::binary) << chunks;
  std::ifstream file(kSeed, std::ios::binary);
  const std::string seed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seed, chunks) << "rewrite it with KELO_UPDATE_GOLDEN=1";
}

}  // namespace
}  // namespace kelo::opcua_testing
