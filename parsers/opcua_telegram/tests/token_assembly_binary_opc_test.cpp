// The OPC UA framing over the bytes a transport hands the parser: whole
// messages, cut ones, stray bytes, sizes beyond the cap and chunks, each
// case the tokens it gives and the bytes it consumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/opcua/codec.h"
#include "platform/corelib/opcua/message_builder.h"
#include "parsers/framework/parser_limits.h"
#include "platform/text/code_page.h"
#include "parsers/opcua_telegram/token_assembly_binary_opc.h"

namespace kelo::parsers::opcua {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::opcua::Node;

// Queues a text token naming each decoded message's kind.
class CRecordingAssembly final : public CTokenAssemblyBinaryOpc {
 protected:
  void ProcessMessage(const kelo::opcua::DecodedMessage& message) override {
    std::string text = kelo::opcua::MessageKindName(message.kind);
    if (const Node* results = message.root->Find("ReadResponse|Results")) text += std::to_string(results->Count());
    Data().EmitValue(CTokenValueText(text.c_str()), 0);
  }
};

// A Read response of `results` Boolean results, padded to `size` bytes
// when given (bytes after a body are not read).
std::string ReadResponse(std::size_t results, std::size_t size = 0, std::uint32_t request = 1) {
  std::vector<std::unique_ptr<Node>> values;
  for (std::size_t i = 0; i < results; ++i) {
    auto flag = Node::Scalar(kelo::opcua::BuiltIn::kBoolean, 1);
    values.push_back(kelo::opcua::MakeDataValue({kelo::opcua::MakeVariant(std::move(flag))}));
  }
  kelo::opcua::SecureMessageIds ids;
  ids.request_id = request;
  std::string bytes = kelo::opcua::EncodeMessage(*kelo::opcua::MakeReadResponse(ids, 0, std::move(values)));
  if (size > bytes.size()) bytes.resize(size, '\0');
  kelo::opcua::ByteWriter length;
  length.WriteUInt(4, bytes.size());
  bytes.replace(4, 4, length.Bytes());
  return bytes;
}

std::string WithSize(std::string type_and_chunk, std::uint32_t size, std::size_t body = 0) {
  kelo::opcua::ByteWriter length;
  length.WriteUInt(4, size);
  return type_and_chunk + length.Bytes() + std::string(body, 'x');
}

// The token of the first call, as text ("" for none, "nop"), and the bytes
// consumed.
struct Step {
  std::string token;
  unsigned consumed;
};

Step Next(CTokenAssemblyBinaryOpc& assembly, const std::string& bytes) {
  unsigned consumed = 0;
  CTokenPtr token = assembly.NextToken(bytes.data(), static_cast<unsigned>(bytes.size()), consumed);
  Step step{"", consumed};
  if (!token) return step;
  CTokenGeneric* generic = AsGeneric(token.Get());
  for (const auto& [kind, value] : generic->ByKind().Items()) {
    step.token = kind == tvkNop ? "nop" : kelo::text::FromUtf16(value.bstrVal);
  }
  return step;
}

TEST(TokenAssemblyBinaryOpcTest, FramingCases) {
  const std::string read = ReadResponse(2, 100);
  struct Case {
    const char* name;
    std::string bytes;
    Step first;
  };
  const Case cases[] = {
      {"seven bytes of a message", read.substr(0, 7), {"", 0}},
      {"a message of 100 bytes and 20 of the next", read + read.substr(0, 20), {"ReadResponse2", 100}},
      {"three stray bytes before a message", "abc" + read, {"", 3}},
      {"50 bytes without a signature", std::string(50, 'z'), {"", 50}},
      {"stray bytes ending in the start of a signature", "zzzzzMS", {"", 5}},
      {"an intermediate chunk alone", WithSize("MSGC", 24, 16), {"nop", 24}},
      {"a HEL of eight bytes", WithSize("HELF", 8), {"nop", 8}},
      {"a size field of 4", WithSize("MSGF", 4) + "zz" + read, {"", 10}},
      {"a size beyond the cap", WithSize("MSGF", kMaxMessageSize + 1, 30) + read, {"", 38}},
      {"an ERR message cut short of its body", WithSize("ERRF", 12, 4), {"nop", 12}},
  };
  for (const Case& c : cases) {
    CManagedObjectPtr<CRecordingAssembly> assembly = MakeManaged<CRecordingAssembly>();
    const Step step = Next(*assembly, c.bytes);
    EXPECT_EQ(step.token, c.first.token) << c.name;
    EXPECT_EQ(step.consumed, c.first.consumed) << c.name;
  }
}

TEST(TokenAssemblyBinaryOpcTest, AnOversizedMessageIsLoggedAndTheNextOneDecoded) {
  CManagedObjectPtr<CRecordingAssembly> assembly = MakeManaged<CRecordingAssembly>();
  kelo::parsers::CParserLog log;
  std::vector<std::string> lines;
  log.SetSink([&lines](const std::string& line) { lines.push_back(line); });
  assembly->SetLog(&log);
  std::string bytes = WithSize("MSGF", 0x7FFFFFFF, 12) + ReadResponse(3);
  Step step = Next(*assembly, bytes);
  ASSERT_EQ(step.token, "");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("2147483647"), std::string::npos) << lines[0];
  bytes.erase(0, step.consumed);
  EXPECT_EQ(Next(*assembly, bytes).token, "ReadResponse3");
}

// Every token the bytes give, in one delivery.
std::vector<std::string> AllTokens(CTokenAssemblyBinaryOpc& assembly, std::string bytes) {
  std::vector<std::string> out;
  while (!bytes.empty()) {
    const Step step = Next(assembly, bytes);
    if (step.consumed == 0) break;
    bytes.erase(0, step.consumed);
    if (!step.token.empty()) out.push_back(step.token);
  }
  return out;
}

TEST(TokenAssemblyBinaryOpcTest, AfterACutOrGarbledMessageTheNextGoodOneIsDecoded) {
  const std::string first = ReadResponse(5);
  const std::string second = ReadResponse(2);
  const std::string third = ReadResponse(3);
  std::string garbled = first;
  garbled[28] = 0x7F;  // the response header's time stamp becomes a node id of no form
  garbled.replace(24, 1, "\x09");
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      // The cut message's results before the cut are handed on.
      {"a message cut by 10 bytes", first.substr(0, first.size() - 10) + second + third,
       {"ReadResponse3", "ReadResponse2", "ReadResponse3"}},
      {"a garbled body", garbled + second, {"nop", "ReadResponse2"}},
      {"garbage, a good message", std::string(40, '\x01') + second, {"ReadResponse2"}},
  };
  for (const Case& c : cases) {
    CManagedObjectPtr<CRecordingAssembly> assembly = MakeManaged<CRecordingAssembly>();
    kelo::parsers::CParserLog log;
    std::vector<std::string> lines;
    log.SetSink([&lines](const std::string& line) { lines.push_back(line); });
    assembly->SetLog(&log);
    EXPECT_EQ(AllTokens(*assembly, c.bytes), c.tokens) << c.name;
    EXPECT_FALSE(lines.empty()) << c.name;
  }
}

TEST(TokenAssemblyBinaryOpcTest, ChunksOfOneResponseAreJoined) {
  const std::string whole = ReadResponse(4, 0, 9);
  // Cut the body in two chunks, each with its own 24-byte header.
  const std::size_t cut = 40;
  std::string first = whole.substr(0, cut);
  first[3] = 'C';
  std::string second = whole.substr(0, 24) + whole.substr(cut);
  const auto sized = [](std::string chunk) {
    kelo::opcua::ByteWriter length;
    length.WriteUInt(4, chunk.size());
    chunk.replace(4, 4, length.Bytes());
    return chunk;
  };
  first = sized(first);
  second = sized(second);
  CManagedObjectPtr<CRecordingAssembly> assembly = MakeManaged<CRecordingAssembly>();
  EXPECT_EQ(Next(*assembly, first).token, "nop");
  EXPECT_EQ(Next(*assembly, second).token, "ReadResponse4");
  // An abort chunk drops what was joined: the final chunk alone does not
  // decode.
  std::string abort = sized(whole.substr(0, 24));
  abort[3] = 'A';
  EXPECT_EQ(Next(*assembly, first).token, "nop");
  EXPECT_EQ(Next(*assembly, abort).token, "nop");
  EXPECT_EQ(Next(*assembly, second).token, "nop");
}

}  // namespace
}  // namespace kelo::parsers::opcua
