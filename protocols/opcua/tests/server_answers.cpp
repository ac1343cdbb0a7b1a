/*
 * Builds the bytes of a server's replies by assembling a tree of nodes and encoding it. For
 * replies inside a session, Body starts the tree with the type id and the response header, the
 * public function appends the remaining fields, and Secure wraps and encodes the result.
 * Acknowledge, ErrorMessage and OpenChannelResponse lay out their own root, because their headers
 * differ. Fields must be added in wire order, as the encoding is positional. Nothing is kept
 * between calls: the caller supplies channel, token, sequence and request ids that fit the
 * conversation. Chunked works afterwards, on a message already encoded.
 */
#include "protocols/opcua/tests/server_answers.h"

#include <utility>

#include "platform/corelib/opcua/codec.h"
#include "platform/corelib/opcua/request_builder.h"

namespace kelo::opcua_testing {

namespace {

using opcua::BuiltIn;
using opcua::Node;

std::unique_ptr<Node> UInt32(std::uint32_t value) { return Node::Scalar(BuiltIn::kUInt32, value); }
// An empty text is still a present string of length 0; a field that has to be absent needs
// Node::Null instead.
std::unique_ptr<Node> Text(std::string text) { return Node::Bytes(BuiltIn::kString, std::move(text)); }

// The type is the three-letter tag such as ACK, and 'F' marks a single final chunk. The size goes
// in as 0 because the length is unknown until the tree is encoded; no builder here sets it
// afterwards.
std::unique_ptr<Node> Header(const char* type) {
  auto header = Node::Structure("MessageHeader");
  header->Add("Message", Node::Bytes(BuiltIn::kMessageType, type));
  header->Add("Chunk", Node::Scalar(BuiltIn::kChunkType, 'F'));
  header->Add("MessageSize", UInt32(0));
  return header;
}

// The request id doubles as the request handle of the response header. That fits this client,
// which numbers both alike: its request 4 carries handle 4.
std::unique_ptr<Node> Body(const char* name, std::uint32_t id, const opcua::SecureMessageIds& ids,
                           std::uint32_t service_result) {
  auto body = Node::Structure(name);
  body->Add("ExtensionObjectPrefix", opcua::MakeNumericNodeId(id, opcua::NodeIdForm::kFourByte));
  body->Add("ResponseHeader", opcua::MakeResponseHeader(0, ids.request_id, service_result));
  return body;
}

// Takes ownership of the body; the finished tree lives only until its bytes are returned.
std::string Secure(const opcua::SecureMessageIds& ids, const char* name, std::unique_ptr<Node> body) {
  return opcua::EncodeMessage(*opcua::MakeSecureMessage(ids, name, name, std::move(body)));
}

}  // namespace

std::string Acknowledge(std::uint32_t receive_buffer, std::uint32_t send_buffer, std::uint32_t max_message) {
  auto root = Node::Structure("Acknowledge");
  root->Add("MessageHeader", Header("ACK"));
  // The five numbers are told apart by position alone: protocol version, receive buffer, send
  // buffer, largest message, largest chunk count. A 0 in either of the last two means no limit.
  for (std::uint32_t value : {0u, receive_buffer, send_buffer, max_message, 0u}) root->Add("Field", UInt32(value));
  return opcua::EncodeMessage(*root);
}

std::string ErrorMessage(std::uint32_t status, const std::string& reason) {
  auto root = Node::Structure("Error");
  root->Add("MessageHeader", Header("ERR"));
  root->Add("Error", Node::Scalar(BuiltIn::kStatusCode, status));
  root->Add("Reason", Text(reason));
  return opcua::EncodeMessage(*root);
}

// Does not go through Secure: an OPN message carries the policy URI and two certificate fields
// where a MSG has its token id. The new token id therefore travels in the body.
std::string OpenChannelResponse(const opcua::SecureMessageIds& ids, std::uint32_t lifetime_ms,
                                std::uint32_t service_result) {
  auto root = Node::Structure("OpenSecureChannelResponse");
  root->Add("MessageHeader", Header("OPN"));
  root->Add("ChannelId", UInt32(ids.channel_id));
  root->Add("SecurityPolicyUri", Text(opcua::kSecurityPolicyNone));
  root->Add("SenderCertificate", Node::Null(BuiltIn::kByteString));
  root->Add("ReceiverCertificateThumbprint", Node::Null(BuiltIn::kByteString));
  root->Add("SequenceNumber", UInt32(ids.sequence_number));
  root->Add("RequestId", UInt32(ids.request_id));
  auto body = Body("OpenSecureChannelResponse", opcua::kOpenSecureChannelResponseId, ids, service_result);
  body->Add("ServerProtocolVersion", UInt32(0));
  body->Add("ChannelId", UInt32(ids.channel_id));
  body->Add("TokenId", UInt32(ids.token_id));
  body->Add("CreatedAt", Node::Scalar(BuiltIn::kDateTime, 0));
  // The client times its renewal by this value, so a test picks a short lifetime to see one soon.
  body->Add("RevisedLifetime", UInt32(lifetime_ms));
  body->Add("ServerNonce", Node::Null(BuiltIn::kByteString));
  root->Add("Body", std::move(body));
  return opcua::EncodeMessage(*root);
}

namespace {

// Maps empty to a null byte string, so default SessionSecrets say that the server sent no nonce
// and no certificate.
std::unique_ptr<Node> OptionalBytes(const std::string& bytes) {
  return bytes.empty() ? Node::Null(BuiltIn::kByteString) : Node::Bytes(BuiltIn::kByteString, bytes);
}

}  // namespace

std::string CreateSessionResponse(const opcua::SecureMessageIds& ids, const std::vector<TokenPolicy>& policies,
                                  std::uint32_t service_result, const SessionSecrets& secrets) {
  auto body = Body("CreateSessionResponse", opcua::kCreateSessionResponseId, ids, service_result);
  body->Add("SessionId", opcua::MakeNumericNodeId(7001, opcua::NodeIdForm::kNumeric, 1));
  // The client has to repeat this token in its later requests; the peer request test expects it
  // there as ns=1;s=token-42.
  body->Add("AuthenticationToken", opcua::MakeStringNodeId(1, "token-42"));
  body->Add("RevisedSessionTimeout", Node::Double(60000));
  body->Add("ServerNonce", OptionalBytes(secrets.nonce));
  body->Add("ServerCertificate", OptionalBytes(secrets.certificate));
  auto endpoints = Node::Array("EndpointDescription");
  auto endpoint = Node::Structure("EndpointDescription");
  endpoint->Add("EndpointUrl", Text("opc.tcp://device:4840"));
  endpoint->Add("ApplicationUri", Text("urn:device"));
  endpoint->Add("ProductUri", Node::Null(BuiltIn::kString));
  auto name = Node::Structure("LocalizedText");
  // An encoding mask of 0 says that neither locale nor text follows, so the name ends after this
  // byte.
  name->Add("Encoding", Node::Scalar(BuiltIn::kByte, 0));
  endpoint->Add("ApplicationName", std::move(name));
  endpoint->Add("ApplicationType", UInt32(0));
  endpoint->Add("GatewayServerUri", Node::Null(BuiltIn::kString));
  endpoint->Add("DiscoveryProfileUri", Node::Null(BuiltIn::kString));
  endpoint->Add("DiscoveryUrls", Node::NullArray("String"));
  // Stays null even when secrets are given: their certificate goes only into the response's own
  // field above.
  endpoint->Add("ServerCertificate", Node::Null(BuiltIn::kByteString));
  endpoint->Add("SecurityMode", UInt32(opcua::kSecurityModeNone));
  endpoint->Add("SecurityPolicyUri", Text(opcua::kSecurityPolicyNone));
  auto tokens = Node::Array("UserTokenPolicy");
  // The caller's order is kept, which lets a test put a policy the client should pass by ahead of
  // the one it should choose.
  for (const TokenPolicy& policy : policies) {
    auto token = Node::Structure("UserTokenPolicy");
    token->Add("PolicyId", Text(policy.policy_id));
    token->Add("TokenType", UInt32(policy.token_type));
    token->Add("IssuedTokenType", Node::Null(BuiltIn::kString));
    token->Add("IssuerEndpointUrl", Node::Null(BuiltIn::kString));
    token->Add("SecurityPolicyUri", policy.security_policy.empty() ? Node::Null(BuiltIn::kString)
                                                                   : Text(policy.security_policy));
    tokens->Append(std::move(token));
  }
  endpoint->Add("UserIdentityTokens", std::move(tokens));
  endpoint->Add("TransportProfileUri", Node::Null(BuiltIn::kString));
  endpoint->Add("SecurityLevel", Node::Scalar(BuiltIn::kByte, 0));
  endpoints->Append(std::move(endpoint));
  body->Add("ServerEndpoints", std::move(endpoints));
  body->Add("ServerSoftwareCertificates", Node::NullArray("SignedSoftwareCertificate"));
  body->Add("Algorithm", Node::Null(BuiltIn::kString));
  body->Add("Signature", Node::Null(BuiltIn::kByteString));
  body->Add("MaxRequestMessageSize", UInt32(0));
  return Secure(ids, "CreateSessionResponse", std::move(body));
}

std::string ActivateSessionResponse(const opcua::SecureMessageIds& ids, std::uint32_t service_result) {
  auto body = Body("ActivateSessionResponse", opcua::kActivateSessionResponseId, ids, service_result);
  body->Add("ServerNonce", Node::Null(BuiltIn::kByteString));
  body->Add("Results", Node::NullArray("StatusCode"));
  body->Add("DiagnosticInfos", Node::NullArray("DiagnosticInfo"));
  return Secure(ids, "ActivateSessionResponse", std::move(body));
}

// A fault is the response header alone, so the status in it is all the client learns.
std::string ServiceFault(const opcua::SecureMessageIds& ids, std::uint32_t service_result) {
  return Secure(ids, "ServiceFault", Body("ServiceFault", opcua::kServiceFaultId, ids, service_result));
}

std::string ReadResponse(const opcua::SecureMessageIds& ids, const std::vector<std::int32_t>& values,
                         std::uint32_t service_result) {
  auto body = Body("ReadResponse", opcua::kReadResponseId, ids, service_result);
  auto results = Node::Array("DataValue");
  for (std::int32_t value : values) {
    // The cast keeps the bit pattern, so -1 is stored as 0xFFFFFFFF and reads back as -1. Results
    // carry no names: the client matches them to its nodes by position.
    results->Append(opcua::MakeDataValue(
        {opcua::MakeVariant(Node::Scalar(BuiltIn::kInt32, static_cast<std::uint32_t>(value))), {}, {}, {}}));
  }
  body->Add("Results", std::move(results));
  body->Add("DiagnosticInfos", Node::NullArray("DiagnosticInfo"));
  return Secure(ids, "ReadResponse", std::move(body));
}

std::vector<std::string> Chunked(const std::string& message, std::size_t body_bytes) {
  // Message type, chunk mark, size, channel id, token id, sequence number and request id: 3 + 1 +
  // 4 + 4 + 4 + 4 + 4 bytes. This is the head of a MSG; an OPN has a longer one of varying length.
  // The message must hold at least these 24 bytes, and body_bytes must be above 0 because it is
  // the loop's step.
  constexpr std::size_t kHead = 24;
  const std::string head = message.substr(0, kHead);
  const std::string body = message.substr(kHead);
  std::vector<std::string> chunks;
  for (std::size_t at = 0; at < body.size(); at += body_bytes) {
    std::string chunk = head + body.substr(at, body_bytes);
    // With a body of 250 bytes and body_bytes 100 the marks are C, C, F and the sizes 124, 124,
    // 74. A body of exactly 200 ends with F on the second chunk, with no empty one after it; an
    // empty body gives no chunks.
    chunk[3] = at + body_bytes >= body.size() ? 'F' : 'C';
    const auto size = static_cast<std::uint32_t>(chunk.size());
    // Overwrites the size copied from the whole message, low byte first: 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) chunk[4 + i] = static_cast<char>(size >> (8 * i));
    chunks.push_back(std::move(chunk));
  }
  return chunks;
}

}  // namespace kelo::opcua_testing
