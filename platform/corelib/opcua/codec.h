// The OPC UA Binary codec over the node tree (node.h): decoding of the
// built-in types and of the messages a client receives over OPC UA TCP
// (Acknowledge, Error, and the OpenSecureChannel, GetEndpoints,
// CreateSession, ActivateSession, Browse, Read and ServiceFault responses),
// and encoding of any tree back into its wire form.
//
// What decoding promises, whatever the bytes:
// - a length or a count is checked against the bytes that remain before
//   anything is allocated for it, and a count never reserves memory in
//   advance (every element takes at least one byte, so no array grows
//   beyond the message);
// - nesting (Variants in Variants, DataValues, DiagnosticInfos) stops at
//   kMaxNesting levels;
// - every built-in type decodes, scalars and arrays (with dimensions), and
//   a body's type id is accepted in any numeric NodeId form;
// - where a Read result holds something that cannot be decoded (a type id
//   the encoding does not define, or bytes that end early), the results
//   before it are kept: the Results array then holds fewer elements than
//   it announced (Node::IsComplete false) and the rest of the body is not
//   read. Every other decoding failure fails the message.
// Message security is not applied: only the security policy None gives
// meaningful values, and nothing of the security header is checked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/corelib/opcua/byte_reader.h"
#include "platform/corelib/opcua/node.h"

namespace kelo::opcua {

inline constexpr int kMaxNesting = 32;
// Every message starts with the type, the chunk letter and the size.
inline constexpr std::size_t kMessageHeaderSize = 8;

enum class MessageKind {
  kAcknowledge,
  kError,
  kOpenSecureChannelResponse,
  kGetEndpointsResponse,
  kCreateSessionResponse,
  kActivateSessionResponse,
  kBrowseResponse,
  kReadResponse,
  kServiceFault,
};

// The body's member name and the root's type name ("ReadResponse").
const char* MessageKindName(MessageKind kind);

struct DecodedMessage {
  MessageKind kind;
  std::unique_ptr<Node> root;
  // False when a Read result could not be decoded and the body was cut
  // there (see above).
  bool complete = true;
};

// One whole message, header included (its size field may not exceed the
// bytes given; bytes after it are not read). None when it is no server
// answer of the kinds above or does not decode.
std::optional<DecodedMessage> DecodeMessage(std::span<const std::uint8_t> message);

// One value of a built-in type from the reader; null when it does not
// decode (the reader's position is then unspecified).
std::unique_ptr<Node> DecodeBuiltIn(BuiltIn type, ByteReader& reader);

// Writes the node's wire form: scalars by their type, structures as their
// members in order, arrays as their count (-1 for a null array) and
// elements. False for a node that has no wire form.
bool Encode(const Node& node, ByteWriter& writer);
// A message tree's wire form with its size field set.
std::string EncodeMessage(const Node& root);

}  // namespace kelo::opcua
