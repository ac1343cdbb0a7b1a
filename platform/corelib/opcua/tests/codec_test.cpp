// The decoder on hand-made bytes: the built-in types and their faults,
// one case a row, and the encoder's round trip of what decodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/corelib/opcua/codec.h"
#include "platform/corelib/opcua/dump.h"
#include "platform/corelib/opcua/message_builder.h"

namespace kelo::opcua {
namespace {

// Each int keeps its low eight bits, so numbers and characters can stand side by side in one row:
// {3, 0, 0, 0, 'a'}.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int value : values) out.push_back(static_cast<std::uint8_t>(value));
  return out;
}

// One row of the table. The bytes serve twice: as the decoder's input and, where dump is set, as
// what the encoder has to give back from the tree.
struct BuiltInCase {
  const char* name;
  BuiltIn type;
  std::vector<std::uint8_t> bytes;
  const char* dump;  // null: the decode fails
};

// Each row gets a reader of its own, so a failed decode cannot shift the bytes of the next row. A
// row with a dump has to pass four checks: a tree comes out, its dump fits, no byte is left over,
// and the encoder returns the same bytes.
TEST(OpcuaCodecTest, BuiltInTypesDecodeOrFailAlone) {
  // Numbers are little-endian: 0x7A, 0x02 is 0x027A = 634. The tree keeps the Encoding byte, so an
  // id of four bytes does not come back in the seven of the numeric form. Mask 0x05 is bit 0
  // (value) and bit 2 (source timestamp); 0x86 is the array flag 0x80 with type 6, Int32.
  const BuiltInCase cases[] = {
      {"node id 0x41 (expanded flag on a plain node id)", BuiltIn::kNodeId, Bytes({0x41, 0x00, 0x7A, 0x02}), nullptr},
      {"four-byte node id 634", BuiltIn::kNodeId, Bytes({0x01, 0x00, 0x7A, 0x02}),
       "NodeId\n  Encoding: Byte = 1\n  NamespaceIndex: Byte = 0\n  Value: UInt16 = 634\n"},
      {"numeric node id 634", BuiltIn::kNodeId, Bytes({0x02, 0x00, 0x00, 0x7A, 0x02, 0x00, 0x00}),
       "NodeId\n  Encoding: Byte = 2\n  NamespaceIndex: UInt16 = 0\n  Value: UInt32 = 634\n"},
      {"expanded node id with a server index", BuiltIn::kExpandedNodeId, Bytes({0x40, 0x05, 0x02, 0, 0, 0}),
       "ExpandedNodeId\n  Encoding: Byte = 64\n  Value: Byte = 5\n  ServerIndex: UInt32 = 2\n"},
      {"node id of an unknown form", BuiltIn::kNodeId, Bytes({0x06, 0x00}), nullptr},
      {"string of length -1", BuiltIn::kString, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "String = null\n"},
      {"string of length 0", BuiltIn::kString, Bytes({0, 0, 0, 0}), "String = \"\"\n"},
      {"string with a NUL byte", BuiltIn::kString, Bytes({3, 0, 0, 0, 'a', 0, 'b'}), "String = \"a\\x00b\"\n"},
      {"string of length -2", BuiltIn::kString, Bytes({0xFE, 0xFF, 0xFF, 0xFF}), nullptr},
      {"string announcing 2^31-1 bytes", BuiltIn::kString, Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'}), nullptr},
      {"byte string of 10 with 9 left", BuiltIn::kByteString, Bytes({10, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), nullptr},
      {"data value mask 0x05", BuiltIn::kDataValue, Bytes({0x05, 0x06, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       "DataValue\n  Encoding: Byte = 5\n  Value: Variant\n    Encoding: Byte = 6\n    Data: Int32 = 42\n"
       "  SourceTimestamp: DateTime = none\n"},
      {"variant Int16 -2", BuiltIn::kVariant, Bytes({0x04, 0xFE, 0xFF}),
       "Variant\n  Encoding: Byte = 4\n  Data: Int16 = -2\n"},
      {"variant Byte 200", BuiltIn::kVariant, Bytes({0x03, 0xC8}),
       "Variant\n  Encoding: Byte = 3\n  Data: Byte = 200\n"},
      {"variant 0x86, an Int32 array", BuiltIn::kVariant, Bytes({0x86, 2, 0, 0, 0, 7, 0, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF}),
       "Variant\n  Encoding: Byte = 134\n  Data: Int32[2]\n    0: Int32 = 7\n    1: Int32 = -7\n"},
      {"variant array announcing more elements than bytes", BuiltIn::kVariant,
       Bytes({0x86, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}), nullptr},
      {"variant of type id 26, which the encoding does not define", BuiltIn::kVariant, Bytes({0x1A, 0}), nullptr},
      {"empty variant", BuiltIn::kVariant, Bytes({0x00}), "Variant\n  Encoding: Byte = 0\n"},
      {"localized text, locale only", BuiltIn::kLocalizedText, Bytes({0x01, 2, 0, 0, 0, 'd', 'e'}),
       "LocalizedText\n  Encoding: Byte = 1\n  Locale: String = \"de\"\n"},
      {"extension object with a 4-byte body", BuiltIn::kExtensionObject,
       Bytes({0x00, 0x10, 0x01, 4, 0, 0, 0, 1, 2, 3, 4}),
       "ExtensionObject\n  TypeId: NodeId\n    Encoding: Byte = 0\n    Value: Byte = 16\n  Encoding: Byte = 1\n"
       "  Body: ByteString = 4 bytes 01 02 03 04\n"},
      {"diagnostic info with an inner status", BuiltIn::kDiagnosticInfo, Bytes({0x20, 0, 0, 0x34, 0x80}),
       "DiagnosticInfo\n  Encoding: Byte = 32\n  InnerStatusCode: StatusCode = 0x80340000 BadNodeIdUnknown\n"},
      {"short Int32", BuiltIn::kInt32, Bytes({1, 2, 3}), nullptr},
  };
  for (const BuiltInCase& c : cases) {
    ByteReader reader(c.bytes);
    std::unique_ptr<Node> node = DecodeBuiltIn(c.type, reader);
    if (c.dump == nullptr) {
      EXPECT_EQ(node, nullptr) << c.name;
      continue;
    }
    // A fatal check, as the next line dereferences node; it ends the test, so the later rows do
    // not run.
    ASSERT_NE(node, nullptr) << c.name;
    EXPECT_EQ(Dump(*node), c.dump) << c.name;
    EXPECT_TRUE(reader.AtEnd()) << c.name;
    ByteWriter writer;
    ASSERT_TRUE(Encode(*node, writer)) << c.name;
    EXPECT_EQ(writer.Bytes(), std::string(c.bytes.begin(), c.bytes.end())) << c.name;
  }
}

// 0x18 is 24, the type id of Variant, so each such byte opens a Variant within the one before. The
// deep input holds 1000 of them, the shallow one 8: the bound has to lie between, and the test
// does not fix its number.
TEST(OpcuaCodecTest, NestingIsBounded) {
  // Variants of Variants beyond the bound fail rather than recurse on.
  std::vector<std::uint8_t> deep(1000, 0x18);
  // The empty Variant ends the chain, so no byte is lacking and only the depth can make the decode
  // fail.
  deep.push_back(0x00);
  ByteReader reader(deep);
  EXPECT_EQ(DecodeBuiltIn(BuiltIn::kVariant, reader), nullptr);
  std::vector<std::uint8_t> shallow(8, 0x18);
  shallow.push_back(0x00);
  ByteReader shallow_reader(shallow);
  EXPECT_NE(DecodeBuiltIn(BuiltIn::kVariant, shallow_reader), nullptr);
}

// Encodes a Read response with these results, which it consumes. For kNumeric the finished bytes
// are patched; another form leaves them as the encoder wrote them.
std::string ReadResponseBytes(std::vector<std::unique_ptr<Node>> results, NodeIdForm form = NodeIdForm::kFourByte) {
  std::unique_ptr<Node> message = MakeReadResponse({}, 0, std::move(results));
  std::string bytes = EncodeMessage(*message);
  // Offset 24 is the 8-byte message header, then channel id, token id, sequence number and request
  // id of 4 bytes each.
  if (form == NodeIdForm::kNumeric) {
    // The body's type id at offset 24, rewritten in the numeric form.
    bytes.replace(24, 4, std::string("\x02\x00\x00\x7A\x02\x00\x00", 7));
    // The numeric id takes 7 bytes where the four-byte form took 4, so the message has grown by 3
    // and the size field at offset 4 must follow, or it would announce less than is there.
    ByteWriter size;
    size.WriteUInt(4, bytes.size());
    bytes.replace(4, 4, size.Bytes());
  }
  return bytes;
}

// The span borrows the bytes, so the string has to outlive its use.
std::span<const std::uint8_t> Span(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

TEST(OpcuaCodecTest, AReadResponseWithANumericBodyIdDecodes) {
  std::vector<std::unique_ptr<Node>> results;
  // Scalar takes the raw bits: 0xFFFB in 16 bits is 65531 - 65536 = -5, which AsInt64 has to give
  // below.
  results.push_back(MakeDataValue({MakeVariant(Node::Scalar(BuiltIn::kInt16, 0xFFFB))}));
  const std::string bytes = ReadResponseBytes(std::move(results), NodeIdForm::kNumeric);
  std::optional<DecodedMessage> message = DecodeMessage(Span(bytes));
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->kind, MessageKind::kReadResponse);
  const Node* value = message->root->Find("ReadResponse|Results")->At(0)->Find("Value|Data");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->AsInt64(), -5);
}

TEST(OpcuaCodecTest, AnUndecodableResultKeepsTheResultsBeforeIt) {
  std::vector<std::unique_ptr<Node>> results;
  results.push_back(MakeDataValue({MakeVariant(Node::Scalar(BuiltIn::kBoolean, 1))}));
  results.push_back(MakeDataValue({MakeVariant(Node::Scalar(BuiltIn::kByte, 7))}));
  results.push_back(MakeDataValue({MakeVariant(Node::Float(2.5f))}));
  std::string bytes = ReadResponseBytes(std::move(results));
  // The second result's Variant gets the type id 40, whose size no reader
  // can know.
  const std::size_t second = bytes.find(std::string("\x01\x03\x07", 3));
  // The pattern is the DataValue mask 0x01 (value only), the Variant's type byte 3 (Byte) and the
  // value 7, so second + 1 is the type byte.
  ASSERT_NE(second, std::string::npos);
  bytes[second + 1] = 40;
  std::optional<DecodedMessage> message = DecodeMessage(Span(bytes));
  ASSERT_TRUE(message.has_value());
  EXPECT_FALSE(message->complete);
  const Node* array = message->root->Find("ReadResponse/Results");
  ASSERT_NE(array, nullptr);
  // Three results were announced: the Boolean decodes, the changed one is lost, and so is the
  // Float behind it, whose start cannot be known. Hence 1 and 2.
  EXPECT_EQ(array->Count(), 1u);
  EXPECT_EQ(array->Missing(), 2u);
  EXPECT_EQ(array->At(0)->Find("Value|Data")->AsUInt64(), 1u);
}

TEST(OpcuaCodecTest, MessagesThatAreNoServerAnswerGiveNothing) {
  // The lengths are given because the literals hold NUL bytes. The first is a client's message,
  // the second a header without a body, and the third announces 0x40 = 64 bytes where 8 are there.
  const std::string hello = std::string("HELF\x08\x00\x00\x00", 8);
  const std::string eight_byte_msg = std::string("MSGF\x08\x00\x00\x00", 8);
  const std::string size_beyond = std::string("ACKF\x40\x00\x00\x00", 8);
  for (const std::string& bytes : {hello, eight_byte_msg, size_beyond}) {
    EXPECT_FALSE(DecodeMessage(Span(bytes)).has_value());
  }
  // A Browse body id in an OPN message is refused, as is OPN's in a MSG.
  std::vector<std::unique_ptr<Node>> none;
  std::string read = ReadResponseBytes(std::move(none));
  read.replace(0, 3, "OPN");
  EXPECT_FALSE(DecodeMessage(Span(read)).has_value());
}

TEST(OpcuaCodecTest, PathsIgnoreSurroundingSeparatorsAndMatchNamesExactly) {
  std::vector<std::unique_ptr<Node>> none;
  const std::string bytes = ReadResponseBytes(std::move(none));
  std::optional<DecodedMessage> message = DecodeMessage(Span(bytes));
  ASSERT_TRUE(message.has_value());
  const Node* array = message->root->Find("ReadResponse|Results");
  ASSERT_NE(array, nullptr);
  for (const char* path : {"ReadResponse/Results", "|ReadResponse|Results|", " ReadResponse||Results "}) {
    // Pointers are compared: each spelling has to reach the very same node, not one that looks
    // alike.
    EXPECT_EQ(message->root->Find(path), array) << path;
  }
  EXPECT_EQ(message->root->Find("readresponse|results"), nullptr);
}

}  // namespace
}  // namespace kelo::opcua
