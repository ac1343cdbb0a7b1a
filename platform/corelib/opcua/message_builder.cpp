#include "platform/corelib/opcua/message_builder.h"

#include <utility>

namespace kelo::opcua {

std::unique_ptr<Node> MakeNumericNodeId(std::uint32_t id, NodeIdForm form, std::uint16_t name_space) {
  auto node = Node::Structure("NodeId");
  node->Add("Encoding", Node::Scalar(BuiltIn::kByte, static_cast<std::uint8_t>(form)));
  switch (form) {
    case NodeIdForm::kTwoByte:
      node->Add("Value", Node::Scalar(BuiltIn::kByte, id));
      break;
    case NodeIdForm::kFourByte:
      node->Add("NamespaceIndex", Node::Scalar(BuiltIn::kByte, name_space));
      node->Add("Value", Node::Scalar(BuiltIn::kUInt16, id));
      break;
    case NodeIdForm::kNumeric:
      node->Add("NamespaceIndex", Node::Scalar(BuiltIn::kUInt16, name_space));
      node->Add("Value", Node::Scalar(BuiltIn::kUInt32, id));
      break;
  }
  return node;
}

std::unique_ptr<Node> MakeStringNodeId(std::uint16_t name_space, std::string id) {
  auto node = Node::Structure("NodeId");
  node->Add("Encoding", Node::Scalar(BuiltIn::kByte, 3));
  node->Add("NamespaceIndex", Node::Scalar(BuiltIn::kUInt16, name_space));
  node->Add("Value", Node::Bytes(BuiltIn::kString, std::move(id)));
  return node;
}

std::unique_ptr<Node> MakeVariant(std::unique_ptr<Node> data) {
  auto node = Node::Structure("Variant");
  const auto type = data ? static_cast<std::uint8_t>(data->Type()) : 0;
  node->Add("Encoding", Node::Scalar(BuiltIn::kByte, type));
  node->Add("Data", std::move(data));
  return node;
}

std::unique_ptr<Node> MakeVariantArray(BuiltIn type, std::vector<std::unique_ptr<Node>> elements) {
  auto node = Node::Structure("Variant");
  node->Add("Encoding", Node::Scalar(BuiltIn::kByte, 0x80 | static_cast<std::uint8_t>(type)));
  auto array = Node::Array(BuiltInName(type));
  for (auto& element : elements) array->Append(std::move(element));
  node->Add("Data", std::move(array));
  return node;
}

std::unique_ptr<Node> MakeDataValue(DataValueParts parts) {
  auto node = Node::Structure("DataValue");
  std::uint8_t mask = 0;
  if (parts.value) mask |= 0x01;
  if (parts.status) mask |= 0x02;
  if (parts.source_timestamp) mask |= 0x04;
  if (parts.server_timestamp) mask |= 0x08;
  node->Add("Encoding", Node::Scalar(BuiltIn::kByte, mask));
  node->Add("Value", std::move(parts.value));
  if (parts.status) node->Add("Status", Node::Scalar(BuiltIn::kStatusCode, *parts.status));
  if (parts.source_timestamp) {
    node->Add("SourceTimestamp", Node::Scalar(BuiltIn::kDateTime, static_cast<std::uint64_t>(*parts.source_timestamp)));
  }
  if (parts.server_timestamp) {
    node->Add("ServerTimestamp", Node::Scalar(BuiltIn::kDateTime, static_cast<std::uint64_t>(*parts.server_timestamp)));
  }
  return node;
}

std::unique_ptr<Node> MakeResponseHeader(std::int64_t timestamp, std::uint32_t request_handle,
                                         std::uint32_t service_result) {
  auto header = Node::Structure("ResponseHeader");
  header->Add("Timestamp", Node::Scalar(BuiltIn::kDateTime, static_cast<std::uint64_t>(timestamp)));
  header->Add("RequestHandle", Node::Scalar(BuiltIn::kUInt32, request_handle));
  header->Add("ServiceResult", Node::Scalar(BuiltIn::kStatusCode, service_result));
  auto diagnostics = Node::Structure("DiagnosticInfo");
  diagnostics->Add("Encoding", Node::Scalar(BuiltIn::kByte, 0));
  header->Add("ServiceDiagnostics", std::move(diagnostics));
  header->Add("StringTable", Node::NullArray("String"));
  auto additional = Node::Structure("ExtensionObject");
  additional->Add("TypeId", MakeNumericNodeId(0, NodeIdForm::kTwoByte));
  additional->Add("Encoding", Node::Scalar(BuiltIn::kByte, 0));
  header->Add("AdditionalHeader", std::move(additional));
  return header;
}

std::unique_ptr<Node> MakeSecureMessage(const SecureMessageIds& ids, const std::string& root_name,
                                        const std::string& body_name, std::unique_ptr<Node> body) {
  auto root = Node::Structure(root_name);
  auto header = Node::Structure("MessageHeader");
  header->Add("Message", Node::Bytes(BuiltIn::kMessageType, "MSG"));
  header->Add("Chunk", Node::Scalar(BuiltIn::kChunkType, 'F'));
  header->Add("MessageSize", Node::Scalar(BuiltIn::kUInt32, 0));
  root->Add("MessageHeader", std::move(header));
  auto channel = Node::Structure("ChannelSecurityHeader");
  channel->Add("ChannelId", Node::Scalar(BuiltIn::kUInt32, ids.channel_id));
  channel->Add("TokenId", Node::Scalar(BuiltIn::kUInt32, ids.token_id));
  root->Add("ChannelSecurityHeader", std::move(channel));
  auto sequence = Node::Structure("SequenceHeader");
  sequence->Add("SequenceNumber", Node::Scalar(BuiltIn::kUInt32, ids.sequence_number));
  sequence->Add("RequestId", Node::Scalar(BuiltIn::kUInt32, ids.request_id));
  root->Add("SequenceHeader", std::move(sequence));
  root->Add(body_name, std::move(body));
  return root;
}

std::unique_ptr<Node> MakeReadResponse(const SecureMessageIds& ids, std::int64_t timestamp,
                                       std::vector<std::unique_ptr<Node>> results) {
  auto body = Node::Structure("ReadResponse");
  body->Add("ExtensionObjectPrefix", MakeNumericNodeId(634, NodeIdForm::kFourByte));
  body->Add("ResponseHeader", MakeResponseHeader(timestamp, ids.request_id));
  auto array = Node::Array("DataValue");
  for (auto& result : results) array->Append(std::move(result));
  body->Add("Results", std::move(array));
  body->Add("DiagnosticInfos", Node::NullArray("DiagnosticInfo"));
  return MakeSecureMessage(ids, "ReadResponse", "ReadResponse", std::move(body));
}

}  // namespace kelo::opcua
