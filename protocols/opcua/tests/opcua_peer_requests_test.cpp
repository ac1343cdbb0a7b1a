// What the client writes, read back by the independent decoder
// (platform/corelib/opcua/tests/peer/decode_requests.js): a whole conversation with
// a channel renewal and the orderly close. Skipped, saying why, where
// Node.js or the pinned peer package is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/testing/skip_without_peer.h"
#include "platform/sys/testing/temp_folder.h"
#include "protocols/opcua/tests/client_driver.h"
#include "platform/corelib/opcua/testing/peer_check.h"
#include "protocols/opcua/variable_lists.h"

namespace kelo::opcua_testing {
namespace {

using opcua_peer::kPeerFolder;
using opcua_peer::PeerMissing;
using opcua_peer::RunCommand;

// Keeps the lines that begin with a brace, in the order the decoder printed them. A command that
// prints nothing gives an empty list, so a decoder that fails outright shows up as a mismatch in
// the final comparison.
std::vector<std::string> MessageLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // The decoder's own warnings are no message lines.
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("{")) lines.push_back(line);
  }
  return lines;
}

TEST(OpcUaPeerRequests, TheIndependentDecoderReadsEveryRequestWithGrowingNumbers) {
  if (std::string missing = PeerMissing(); !missing.empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer(missing);
  ClientDriver driver({"opc.tcp://device:4840", opcua_protocol::VariablesOf(opcua_protocol::kDeviceSystec)});
  // The channel lifetime granted here is 4000 ms, short enough that the 3000 ms step below already
  // brings the renewal.
  ASSERT_TRUE(driver.OpenSession(4000));
  // The request id comes from the Read the driver saw last, so the answer matches it without a
  // number fixed here.
  driver.Feed(ReadResponse({kChannel, 1, driver.NextServerSequence(), driver.Last(opcua::kReadRequestId).request_id},
                           {1}));
  std::vector<SentMessage> renewal = driver.Advance(3000);
  // Both entries are indexed below, so any other count has to stop the test here.
  ASSERT_EQ(renewal.size(), 2u);  // the renewal, the Read of its period
  // The renewal is answered with token 2 on the same channel. The Read beside it was written
  // before this answer, so it still names token 1; the Read of the next period names token 2.
  driver.Feed(OpenChannelResponse({kChannel, 2, driver.NextServerSequence(), renewal[0].request_id}, 4000));
  driver.Feed(ReadResponse({kChannel, 2, driver.NextServerSequence(), renewal[1].request_id}, {1}));
  driver.Advance(opcua_protocol::OpcUaClient::kReadPeriodMs);
  // Close returns the farewell bytes to its caller, so they are appended here to complete the
  // conversation.
  const std::string written = driver.Written() + driver.Client().Close(driver.Now());

  sys::testing::TempFolder folder("opcua_requests");
  const std::string path = (folder / "requests.bin").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the decoder opens it.
  std::ofstream(path, std::ios::binary) << written;
  const std::vector<std::string> lines =
      MessageLines(RunCommand("node " + kPeerFolder + "decode_requests.js " + path + " 2>/dev/null"));

  std::string nodes;
  // Joins the targets in list order, with a comma before each one but the first, since the
  // decoder's lines are compared as plain text.
  for (const opcua::ReadTarget& target : opcua_protocol::VariablesOf(opcua_protocol::kDeviceSystec)) {
    nodes += std::string(nodes.empty() ? "" : ",") + "\"ns=1;s=" + target.id + "@13\"";
  }
  const std::string none = "\"policy\":\"http://opcfoundation.org/UA/SecurityPolicy#None\"";
  const std::string token = "\"token\":\"ns=1;s=token-42\"";
  const std::string read_tail = token + ",\"timestamps\":\"Neither\",\"nodes\":[" + nodes + "],\"rest\":0}";
  // Sequence number and request id run together from 1 to 9 and do not restart at the renewal,
  // which is number 5. The first OPN names channel 0 and a null token; the renewing one names
  // channel 5 and the session's token.
  const std::vector<std::string> expected = {
      "{\"type\":\"HEL\",\"version\":0,\"receive\":1048576,\"send\":65536,\"maxMessage\":1048576,\"maxChunks\":64,"
      "\"endpointUrl\":\"opc.tcp://device:4840\"}",
      "{\"type\":\"OPN\",\"channel\":0," + none + ",\"sequence\":1,\"requestId\":1,\"request\":"
      "\"OpenSecureChannelRequest\",\"handle\":1,\"token\":\"ns=0;i=0\",\"requestType\":\"Issue\",\"securityMode\":"
      "\"None\",\"lifetime\":3600000,\"rest\":0}",
      "{\"type\":\"MSG\",\"channel\":5,\"tokenId\":1,\"sequence\":2,\"requestId\":2,\"request\":\"CreateSessionRequest\","
      "\"handle\":2,\"token\":\"ns=0;i=0\",\"endpointUrl\":\"opc.tcp://device:4840\",\"sessionName\":\"Kelo\","
      "\"maxResponse\":1048576,\"rest\":0}",
      "{\"type\":\"MSG\",\"channel\":5,\"tokenId\":1,\"sequence\":3,\"requestId\":3,\"request\":"
      "\"ActivateSessionRequest\",\"handle\":3," + token + ",\"identity\":\"AnonymousIdentityToken\",\"policyId\":"
      "\"anonymous\",\"rest\":0}",
      "{\"type\":\"MSG\",\"channel\":5,\"tokenId\":1,\"sequence\":4,\"requestId\":4,\"request\":\"ReadRequest\","
      "\"handle\":4," + read_tail,
      "{\"type\":\"OPN\",\"channel\":5," + none + ",\"sequence\":5,\"requestId\":5,\"request\":"
      "\"OpenSecureChannelRequest\",\"handle\":5," + token + ",\"requestType\":\"Renew\",\"securityMode\":\"None\","
      "\"lifetime\":3600000,\"rest\":0}",
      "{\"type\":\"MSG\",\"channel\":5,\"tokenId\":1,\"sequence\":6,\"requestId\":6,\"request\":\"ReadRequest\","
      "\"handle\":6," + read_tail,
      "{\"type\":\"MSG\",\"channel\":5,\"tokenId\":2,\"sequence\":7,\"requestId\":7,\"request\":\"ReadRequest\","
      "\"handle\":7," + read_tail,
      "{\"type\":\"MSG\",\"channel\":5,\"tokenId\":2,\"sequence\":8,\"requestId\":8,\"request\":"
      "\"CloseSessionRequest\",\"handle\":8," + token + ",\"rest\":0}",
      "{\"type\":\"CLO\",\"channel\":5,\"tokenId\":2,\"sequence\":9,\"requestId\":9,\"request\":"
      "\"CloseSecureChannelRequest\",\"handle\":9," + token + ",\"rest\":0}",
  };
  // Comparing the whole list also catches a message that is missing, extra or out of order.
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace kelo::opcua_testing
