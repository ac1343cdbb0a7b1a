/*
 * Runs the binary assembly base on messages whose bytes are token builder operations. Message
 * writes the length prefix, and TokensOf feeds the input through the parse data in chosen pieces
 * and describes each token that comes out. The last test calls the assembly directly, to see the
 * queue and the consumed count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/data_tokens/tests/token_description.h"
#include "parsers/data_tokens/testing/length_prefixed_assembly.h"
#include "parsers/data_tokens/token_assembly_binary.h"
#include "parsers/framework/parse_data.h"

using kelo::parsers::CParseDataExt;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CTokenValueText;

namespace {

using kelo::parsers::testing::CTokenAssemblyLengthPrefixed;
using kelo::parsers::testing::Describe;
using kelo::corelib::CManagedObjectPtr;

// The length is a single byte, so ops may hold at most 255 operations.
std::string Message(const std::string& ops) { return std::string(1, static_cast<char>(ops.size())) + ops; }

// The tokens of the input handed in the pieces given by their lengths (the
// rest in a last piece), asked for after every piece as the framework does.
std::vector<std::string> TokensOf(const std::string& input, const std::vector<std::size_t>& pieces) {
  CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(new CTokenAssemblyLengthPrefixed, nullptr));
  std::vector<std::string> tokens;
  std::size_t at = 0;
  auto hand = [&](std::size_t count) {
    data->Append(reinterpret_cast<const BYTE*>(input.data() + at), static_cast<unsigned>(count));
    at += count;
    while (CTokenPtr token = data->NextToken(nullptr)) tokens.push_back(Describe(token));
  };
  for (std::size_t piece : pieces) hand(piece);
  // When the pieces already cover the input, this hands over zero bytes, which must add no token.
  hand(input.size() - at);
  return tokens;
}

TEST(TokenAssemblyBinaryTest, AMessageGivesItsTokensWhereverItIsCut) {
  const std::string input = Message("1tt2c") + Message("") + Message("3") + Message("c") + Message("t4c");
  // In "1tt2c" the texts leave at once, while counter 1 waits in the open token and gives way to 2
  // before the commit. The empty message and "3" queue nothing and end in the Nop "25=0"; the 3
  // stays open until the next message commits it as "2=3".
  const std::vector<std::string> expected = {"12=t", "12=t", "2=2", "25=0", "25=0", "2=3", "12=t", "2=4"};
  EXPECT_EQ(TokensOf(input, {}), expected);
  std::vector<std::size_t> bytes(input.size(), 1);
  EXPECT_EQ(TokensOf(input, bytes), expected);
  for (std::size_t split = 1; split < input.size(); ++split) {
    EXPECT_EQ(TokensOf(input, {split}), expected) << split;
  }
}

TEST(TokenAssemblyBinaryTest, ManyMessagesInOneReceptionLoseNoToken) {
  // Three tokens a message, more in all than the queue's bound.
  std::string input;
  const std::size_t messages = kelo::parsers::kMaxQueuedTokens;
  for (std::size_t i = 0; i < messages; ++i) input += Message("tt5c");
  std::vector<std::string> tokens = TokensOf(input, {});
  ASSERT_EQ(tokens.size(), 3 * messages);
  // The last two tokens show that the end of the input arrived, and in order.
  EXPECT_EQ(tokens[3 * messages - 1], "2=5");
  EXPECT_EQ(tokens[3 * messages - 2], "12=t");
}

TEST(TokenAssemblyBinaryTest, PopTokenHandsOutTheQueueAndResetKeepsIt) {
  CManagedObjectPtr<CTokenAssemblyLengthPrefixed> assembly(new CTokenAssemblyLengthPrefixed);
  EXPECT_FALSE(assembly->PopToken());
  assembly->Data().EmitValue(CTokenValueText("a"), 0);
  assembly->Reset();
  // Starts at a value other than 0, so the check below proves that NextToken set it.
  unsigned consumed = 7;
  const std::string message = Message("1c");
  CTokenPtr first = assembly->NextToken(message.data(), static_cast<unsigned>(message.size()), consumed);
  // A queued token leaves first and takes no input.
  EXPECT_EQ(consumed, 0u);
  EXPECT_EQ(Describe(first), "12=a");
  // An empty queue here shows that the message "1c" was not processed in the same call.
  EXPECT_FALSE(assembly->PopToken());
}

}  // namespace
