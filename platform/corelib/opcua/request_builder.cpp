#include "platform/corelib/opcua/request_builder.h"

#include <span>
#include <utility>

#include "platform/corelib/opcua/codec.h"

namespace kelo::opcua {

namespace {

std::unique_ptr<Node> UInt32(std::uint32_t value) { return Node::Scalar(BuiltIn::kUInt32, value); }
std::unique_ptr<Node> Text(std::string text) { return Node::Bytes(BuiltIn::kString, std::move(text)); }
std::unique_ptr<Node> NullText() { return Node::Null(BuiltIn::kString); }

std::unique_ptr<Node> MessageHeader(const char* type) {
  auto header = Node::Structure("MessageHeader");
  header->Add("Message", Node::Bytes(BuiltIn::kMessageType, type));
  header->Add("Chunk", Node::Scalar(BuiltIn::kChunkType, 'F'));
  header->Add("MessageSize", UInt32(0));
  return header;
}

std::unique_ptr<Node> SequenceHeader(const SecureMessageIds& ids) {
  auto sequence = Node::Structure("SequenceHeader");
  sequence->Add("SequenceNumber", UInt32(ids.sequence_number));
  sequence->Add("RequestId", UInt32(ids.request_id));
  return sequence;
}

std::unique_ptr<Node> EmptyExtensionObject() {
  auto object = Node::Structure("ExtensionObject");
  object->Add("TypeId", MakeNumericNodeId(0, NodeIdForm::kTwoByte));
  object->Add("Encoding", Node::Scalar(BuiltIn::kByte, 0));
  return object;
}

// The token's wire form decoded back into a node; the null NodeId when it
// is empty or does not decode (the server then refuses the request).
std::unique_ptr<Node> AuthenticationToken(const std::string& wire) {
  if (!wire.empty()) {
    ByteReader reader(std::span(reinterpret_cast<const std::uint8_t*>(wire.data()), wire.size()));
    if (auto node = DecodeBuiltIn(BuiltIn::kNodeId, reader); node && reader.AtEnd()) return node;
  }
  return MakeNumericNodeId(0, NodeIdForm::kTwoByte);
}

std::unique_ptr<Node> RequestHeader(const RequestHeaderParts& parts) {
  auto header = Node::Structure("RequestHeader");
  header->Add("AuthenticationToken", AuthenticationToken(parts.authentication_token));
  header->Add("Timestamp", Node::Scalar(BuiltIn::kDateTime, static_cast<std::uint64_t>(parts.timestamp)));
  header->Add("RequestHandle", UInt32(parts.request_handle));
  header->Add("ReturnDiagnostics", UInt32(0));
  header->Add("AuditEntryId", NullText());
  header->Add("TimeoutHint", UInt32(parts.timeout_hint));
  header->Add("AdditionalHeader", EmptyExtensionObject());
  return header;
}

std::unique_ptr<Node> Body(const char* name, EncodingId id, const RequestHeaderParts& header) {
  auto body = Node::Structure(name);
  body->Add("ExtensionObjectPrefix", MakeNumericNodeId(id, NodeIdForm::kFourByte));
  body->Add("RequestHeader", RequestHeader(header));
  return body;
}

std::string Message(const SecureMessageIds& ids, const char* name, std::unique_ptr<Node> body) {
  return EncodeMessage(*MakeSecureMessage(ids, name, name, std::move(body)));
}

std::unique_ptr<Node> NullSignature() {
  auto signature = Node::Structure("SignatureData");
  signature->Add("Algorithm", NullText());
  signature->Add("Signature", Node::Null(BuiltIn::kByteString));
  return signature;
}

}  // namespace

std::string EncodeHello(const HelloParameters& hello) {
  auto root = Node::Structure("Hello");
  root->Add("MessageHeader", MessageHeader("HEL"));
  root->Add("ProtocolVersion", UInt32(0));
  root->Add("ReceiveBufferSize", UInt32(hello.receive_buffer_size));
  root->Add("SendBufferSize", UInt32(hello.send_buffer_size));
  root->Add("MaxMessageSize", UInt32(hello.max_message_size));
  root->Add("MaxChunkCount", UInt32(hello.max_chunk_count));
  root->Add("EndpointUrl", Text(hello.endpoint_url));
  return EncodeMessage(*root);
}

std::string EncodeOpenSecureChannel(const SecureMessageIds& ids, const RequestHeaderParts& header,
                                    ChannelRequestType type, std::uint32_t requested_lifetime_ms) {
  auto root = Node::Structure("OpenSecureChannelRequest");
  root->Add("MessageHeader", MessageHeader("OPN"));
  root->Add("ChannelId", UInt32(ids.channel_id));
  auto security = Node::Structure("AsymmetricAlgorithmSecurityHeader");
  security->Add("SecurityPolicyUri", Text(kSecurityPolicyNone));
  security->Add("SenderCertificate", Node::Null(BuiltIn::kByteString));
  security->Add("ReceiverCertificateThumbprint", Node::Null(BuiltIn::kByteString));
  root->Add("SecurityHeader", std::move(security));
  root->Add("SequenceHeader", SequenceHeader(ids));
  auto body = Body("OpenSecureChannelRequest", kOpenSecureChannelRequestId, header);
  body->Add("ClientProtocolVersion", UInt32(0));
  body->Add("RequestType", UInt32(static_cast<std::uint32_t>(type)));
  body->Add("SecurityMode", UInt32(kSecurityModeNone));
  body->Add("ClientNonce", Node::Bytes(BuiltIn::kByteString, ""));
  body->Add("RequestedLifetime", UInt32(requested_lifetime_ms));
  root->Add("OpenSecureChannelRequest", std::move(body));
  return EncodeMessage(*root);
}

std::string EncodeCreateSession(const SecureMessageIds& ids, const RequestHeaderParts& header,
                                const std::string& endpoint_url, const std::string& session_name,
                                double session_timeout_ms, std::uint32_t max_response_size) {
  auto body = Body("CreateSessionRequest", kCreateSessionRequestId, header);
  auto client = Node::Structure("ApplicationDescription");
  client->Add("ApplicationUri", Text("urn:quorvane:kelo"));
  client->Add("ProductUri", Text("urn:quorvane:kelo"));
  auto name = Node::Structure("LocalizedText");
  name->Add("Encoding", Node::Scalar(BuiltIn::kByte, 0x02));
  name->Add("Text", Text("Kelo"));
  client->Add("ApplicationName", std::move(name));
  client->Add("ApplicationType", UInt32(1));  // client
  client->Add("GatewayServerUri", NullText());
  client->Add("DiscoveryProfileUri", NullText());
  client->Add("DiscoveryUrls", Node::Array("String"));
  body->Add("ClientDescription", std::move(client));
  body->Add("ServerUri", NullText());
  body->Add("EndpointUrl", Text(endpoint_url));
  body->Add("SessionName", Text(session_name));
  body->Add("ClientNonce", Node::Null(BuiltIn::kByteString));
  body->Add("ClientCertificate", Node::Null(BuiltIn::kByteString));
  body->Add("RequestedSessionTimeout", Node::Double(session_timeout_ms));
  body->Add("MaxResponseMessageSize", UInt32(max_response_size));
  return Message(ids, "CreateSessionRequest", std::move(body));
}

namespace {

std::string ActivateSession(const SecureMessageIds& ids, const RequestHeaderParts& header, std::uint32_t token_id,
                            const ByteWriter& token) {
  auto body = Body("ActivateSessionRequest", kActivateSessionRequestId, header);
  body->Add("ClientSignature", NullSignature());
  body->Add("ClientSoftwareCertificates", Node::Array("SignedSoftwareCertificate"));
  body->Add("LocaleIds", Node::Array("String"));
  auto identity = Node::Structure("ExtensionObject");
  identity->Add("TypeId", MakeNumericNodeId(token_id, NodeIdForm::kFourByte));
  identity->Add("Encoding", Node::Scalar(BuiltIn::kByte, 1));
  identity->Add("Body", Node::Bytes(BuiltIn::kByteString, token.Bytes()));
  body->Add("UserIdentityToken", std::move(identity));
  body->Add("UserTokenSignature", NullSignature());
  return Message(ids, "ActivateSessionRequest", std::move(body));
}

}  // namespace

std::string EncodeActivateSessionAnonymous(const SecureMessageIds& ids, const RequestHeaderParts& header,
                                           const std::string& policy_id) {
  ByteWriter token;
  Encode(*Text(policy_id), token);
  return ActivateSession(ids, header, kAnonymousIdentityTokenId, token);
}

std::string EncodeActivateSessionUserName(const SecureMessageIds& ids, const RequestHeaderParts& header,
                                          const UserNameIdentity& identity) {
  ByteWriter token;
  Encode(*Text(identity.policy_id), token);
  Encode(*Text(identity.user_name), token);
  Encode(*Node::Bytes(BuiltIn::kByteString, identity.secret), token);
  Encode(*Text(identity.algorithm_uri), token);
  return ActivateSession(ids, header, kUserNameIdentityTokenId, token);
}

std::string EncodeRead(const SecureMessageIds& ids, const RequestHeaderParts& header,
                       const std::vector<ReadTarget>& targets) {
  auto body = Body("ReadRequest", kReadRequestId, header);
  body->Add("MaxAge", Node::Double(0));
  body->Add("TimestampsToReturn", UInt32(kTimestampsNeither));
  auto nodes = Node::Array("ReadValueId");
  for (const ReadTarget& target : targets) {
    auto read = Node::Structure("ReadValueId");
    read->Add("NodeId", MakeStringNodeId(target.name_space, target.id));
    read->Add("AttributeId", UInt32(kAttributeValue));
    read->Add("IndexRange", NullText());
    auto encoding = Node::Structure("QualifiedName");
    encoding->Add("NamespaceIndex", Node::Scalar(BuiltIn::kUInt16, 0));
    encoding->Add("Name", NullText());
    read->Add("DataEncoding", std::move(encoding));
    nodes->Append(std::move(read));
  }
  body->Add("NodesToRead", std::move(nodes));
  return Message(ids, "ReadRequest", std::move(body));
}

std::string EncodeCloseSession(const SecureMessageIds& ids, const RequestHeaderParts& header) {
  auto body = Body("CloseSessionRequest", kCloseSessionRequestId, header);
  body->Add("DeleteSubscriptions", Node::Scalar(BuiltIn::kBoolean, 1));
  return Message(ids, "CloseSessionRequest", std::move(body));
}

std::string EncodeCloseSecureChannel(const SecureMessageIds& ids, const RequestHeaderParts& header) {
  auto root = Node::Structure("CloseSecureChannelRequest");
  root->Add("MessageHeader", MessageHeader("CLO"));
  auto channel = Node::Structure("ChannelSecurityHeader");
  channel->Add("ChannelId", UInt32(ids.channel_id));
  channel->Add("TokenId", UInt32(ids.token_id));
  root->Add("ChannelSecurityHeader", std::move(channel));
  root->Add("SequenceHeader", SequenceHeader(ids));
  root->Add("CloseSecureChannelRequest", Body("CloseSecureChannelRequest", kCloseSecureChannelRequestId, header));
  return EncodeMessage(*root);
}

}  // namespace kelo::opcua
