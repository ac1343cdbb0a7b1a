// Messages written by an independent encoder (peer/generate_fixtures.js,
// outputs committed in fixtures/): each decodes as its kind, its tree
// equals the golden dump, its key values are the generator's, and encoding
// the tree gives the peer's bytes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/corelib/opcua/codec.h"
#include "platform/corelib/opcua/dump.h"

namespace kelo::opcua {
namespace {

const std::string kFolder = KELO_SOURCE_DIR "/platform/corelib/opcua/tests/";

// A file that cannot be opened reads as an empty string, without an error. Decode reports that for
// a fixture; a missing golden file shows as a difference from the dump.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PeerMessage {
  std::string bytes;
  std::optional<DecodedMessage> message;
};

// Runs the checks the fixtures share and hands back the decoded message. It is empty when the
// decode failed, so callers assert it before they use the tree. ASSERT macros need a void
// function, hence ADD_FAILURE and a plain return here.
PeerMessage Decode(const std::string& name, MessageKind kind) {
  PeerMessage out;
  out.bytes = ReadFile(kFolder + "fixtures/" + name + ".bin");
  EXPECT_FALSE(out.bytes.empty()) << name;
  out.message = DecodeMessage({reinterpret_cast<const std::uint8_t*>(out.bytes.data()), out.bytes.size()});
  if (!out.message) {
    ADD_FAILURE() << name << " does not decode";
    return out;
  }
  EXPECT_EQ(out.message->kind, kind) << name;
  EXPECT_TRUE(out.message->complete) << name;
  const std::string dump = Dump(*out.message->root);
  const std::string golden = kFolder + "golden/" + name + ".dump";
  // With the variable set, to whatever value, the dump replaces the golden file first, so the
  // comparison below no longer tests anything; the round trip still does. The temporary stream
  // closes at the end of the statement, before the file is read back.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << dump;
  EXPECT_EQ(dump, ReadFile(golden)) << name;
  EXPECT_EQ(EncodeMessage(*out.message->root), out.bytes) << name;
  return out;
}

// A result without a value gives -999, so the check fails with a number instead of a null access.
// The results must exist and index must be in range: the test asserts the count before it calls
// this.
double NumberAt(const Node& root, std::size_t index) {
  const Node* value = root.Find("ReadResponse|Results")->At(index)->Find("Value|Data");
  return value != nullptr ? value->AsDouble() : -999;
}

TEST(OpcuaPeerFixturesTest, AReadResponseOfEveryKindOfValue) {
  PeerMessage peer = Decode("peer_read_response", MessageKind::kReadResponse);
  ASSERT_TRUE(peer.message);
  const Node& root = *peer.message->root;
  const Node* results = root.Find("ReadResponse|Results");
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(results->Count(), 15u);
  EXPECT_EQ(results->At(0)->Find("Encoding")->AsUInt64(), 0x05u);
  EXPECT_EQ(NumberAt(root, 0), 1);
  // 121.37f widened to double is not the double 121.37, so the value is compared as a float.
  EXPECT_FLOAT_EQ(static_cast<float>(NumberAt(root, 1)), 121.37f);
  EXPECT_EQ(NumberAt(root, 2), -5);
  EXPECT_EQ(NumberAt(root, 3), 200);
  // The literal is split after the UTF-8 bytes of the degree sign, as the C would otherwise count
  // as a further hex digit of the escape.
  EXPECT_EQ(results->At(4)->Find("Value|Data")->ByteValue(), "Sterilisation 134 \xC2\xB0" "C");
  const Node* array = results->At(5)->Find("Value|Data");
  ASSERT_EQ(array->Count(), 3u);
  EXPECT_EQ(array->At(1)->AsInt64(), -2);
  EXPECT_EQ(results->At(6)->Find("Value|Dimensions")->Count(), 2u);
  EXPECT_EQ(results->At(7)->Find("Status")->AsUInt64(), 0x80340000u);
  EXPECT_EQ(results->At(7)->Find("Value"), nullptr);
  // This is 2^32 - 1, which a double holds exactly; bits taken as signed would give -1.
  EXPECT_EQ(NumberAt(root, 9), 4294967295.0);
  EXPECT_EQ(results->At(10)->Find("Value|Data|Text")->ByteValue(), "Trocknung");
  EXPECT_EQ(results->At(11)->Find("Value|Data|Value")->AsUInt64(), 6001u);
  EXPECT_EQ(NumberAt(root, 14), -2);
  EXPECT_EQ(root.Find("ReadResponse|DiagnosticInfos")->At(0)->Find("AdditionalInfo")->ByteValue(), "door open");
  EXPECT_EQ(root.Find("ReadResponse|ResponseHeader|RequestHandle")->AsUInt64(), 11u);
}

TEST(OpcuaPeerFixturesTest, TheSessionAnswersAndFaults) {
  PeerMessage ack = Decode("peer_acknowledge", MessageKind::kAcknowledge);
  ASSERT_TRUE(ack.message);
  EXPECT_EQ(ack.message->root->Find("Acknowledge|MaxMessageSize")->AsUInt64(), 16777216u);
  EXPECT_EQ(ack.message->root->Find("Acknowledge|MaxChunkCount")->AsUInt64(), 64u);

  PeerMessage error = Decode("peer_error", MessageKind::kError);
  ASSERT_TRUE(error.message);
  // Error and Reason hang directly under the root, while the Acknowledge fields sit under a node
  // of their own.
  EXPECT_EQ(error.message->root->Find("Error")->AsUInt64(), 0x80800000u);
  EXPECT_EQ(error.message->root->Find("Reason")->ByteValue(), "message too large");

  PeerMessage opened = Decode("peer_open_secure_channel", MessageKind::kOpenSecureChannelResponse);
  ASSERT_TRUE(opened.message);
  EXPECT_EQ(opened.message->root->Find("SecureChannelOpenResponse|SecurityToken|RevisedLifetime")->AsUInt64(),
            3600000u);
  EXPECT_EQ(opened.message->root->Find("SecurityHeader|SecurityPolicyUri")->ByteValue(),
            "http://opcfoundation.org/UA/SecurityPolicy#None");

  PeerMessage fault = Decode("peer_service_fault", MessageKind::kServiceFault);
  ASSERT_TRUE(fault.message);
  EXPECT_EQ(fault.message->root->Find("ServiceFaultResponse|ResponseHeader|ServiceResult")->AsUInt64(), 0x80250000u);
}

}  // namespace
}  // namespace kelo::opcua
