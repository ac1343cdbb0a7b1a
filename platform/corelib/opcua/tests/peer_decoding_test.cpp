// What our encoder writes, read back by the independent decoder
// (peer/decode_messages.js on Node.js): a Read response of every kind of
// value the steriliser parsers see. Skipped, saying why, where Node.js or
// the pinned peer package (scripts/setup.sh runs `npm ci`) is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/corelib/opcua/codec.h"
#include "platform/corelib/opcua/message_builder.h"
#include "platform/corelib/opcua/testing/peer_check.h"
#include "platform/sys/testing/skip_without_peer.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::opcua {
namespace {

using opcua_peer::RunCommand;
const std::string& kPeer = opcua_peer::kPeerFolder;

TEST(OpcuaPeerDecodingTest, TheIndependentDecoderReadsWhatWeWrite) {
  if (std::string missing = opcua_peer::PeerMissing(); !missing.empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer(missing);
  std::vector<std::unique_ptr<Node>> results;
  results.push_back(MakeDataValue({MakeVariant(Node::Scalar(BuiltIn::kBoolean, 1))}));
  results.push_back(MakeDataValue({MakeVariant(Node::Float(-0.5f))}));
  results.push_back(MakeDataValue({MakeVariant(Node::Scalar(BuiltIn::kUInt32, 4711))}));
  results.push_back(MakeDataValue({MakeVariant(Node::Scalar(BuiltIn::kInt16, 0xFFFE))}));
  results.push_back(MakeDataValue({MakeVariant(Node::Bytes(BuiltIn::kString, "15.01.2026 | 10:30:00"))}));
  results.push_back(MakeDataValue({nullptr, 0x80340000u}));
  results.push_back(MakeDataValue({}));
  std::vector<std::unique_ptr<Node>> numbers;
  numbers.push_back(Node::Scalar(BuiltIn::kInt32, 7));
  numbers.push_back(Node::Scalar(BuiltIn::kInt32, 0xFFFFFFF9));
  results.push_back(MakeDataValue({MakeVariantArray(BuiltIn::kInt32, std::move(numbers))}));
  const std::string bytes = EncodeMessage(*MakeReadResponse({}, 0, std::move(results)));
  kelo::sys::testing::TempFolder folder("opcua_peer");
  const std::string path = (folder / "read.bin").string();
  std::ofstream(path, std::ios::binary) << bytes;
  const std::string out = RunCommand("node " + kPeer + "decode_messages.js " + path + " 2>/dev/null");
  EXPECT_NE(out.find("MSG 634 [true,-0.5,4711,-2,\"15.01.2026 | 10:30:00\",\"BadNodeIdUnknown\",null,[7,-7]]"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace kelo::opcua
