#include "platform/corelib/opcua/node.h"

#include <cstring>

namespace kelo::opcua {

namespace {

struct TypeRow {
  BuiltIn type;
  const char* name;
  std::size_t width;
  bool is_signed;
};

constexpr TypeRow kTypes[] = {
    {BuiltIn::kBoolean, "Boolean", 1, false},     {BuiltIn::kSByte, "SByte", 1, true},
    {BuiltIn::kByte, "Byte", 1, false},           {BuiltIn::kInt16, "Int16", 2, true},
    {BuiltIn::kUInt16, "UInt16", 2, false},       {BuiltIn::kInt32, "Int32", 4, true},
    {BuiltIn::kUInt32, "UInt32", 4, false},       {BuiltIn::kInt64, "Int64", 8, true},
    {BuiltIn::kUInt64, "UInt64", 8, false},       {BuiltIn::kFloat, "Float", 4, true},
    {BuiltIn::kDouble, "Double", 8, true},        {BuiltIn::kString, "String", 0, false},
    {BuiltIn::kDateTime, "DateTime", 8, true},    {BuiltIn::kGuid, "Guid", 0, false},
    {BuiltIn::kByteString, "ByteString", 0, false}, {BuiltIn::kXmlElement, "XmlElement", 0, false},
    {BuiltIn::kNodeId, "NodeId", 0, false},       {BuiltIn::kExpandedNodeId, "ExpandedNodeId", 0, false},
    {BuiltIn::kStatusCode, "StatusCode", 4, false}, {BuiltIn::kQualifiedName, "QualifiedName", 0, false},
    {BuiltIn::kLocalizedText, "LocalizedText", 0, false}, {BuiltIn::kExtensionObject, "ExtensionObject", 0, false},
    {BuiltIn::kDataValue, "DataValue", 0, false}, {BuiltIn::kVariant, "Variant", 0, false},
    {BuiltIn::kDiagnosticInfo, "DiagnosticInfo", 0, false}, {BuiltIn::kMessageType, "MessageType", 0, false},
    {BuiltIn::kChunkType, "ChunkType", 1, false},
};

const TypeRow* RowOf(BuiltIn type) {
  for (const TypeRow& row : kTypes) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

std::string_view Trimmed(std::string_view text) {
  const auto is_edge = [](char c) { return c == ' ' || c == '\t' || c == '|' || c == '/'; };
  while (!text.empty() && is_edge(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_edge(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

const char* BuiltInName(BuiltIn type) {
  const TypeRow* row = RowOf(type);
  return row != nullptr ? row->name : "Unknown";
}

std::size_t FixedWidth(BuiltIn type) {
  const TypeRow* row = RowOf(type);
  return row != nullptr ? row->width : 0;
}

bool IsSigned(BuiltIn type) {
  const TypeRow* row = RowOf(type);
  return row != nullptr && row->is_signed;
}

Node::Node(kelo::PassKey<Node>, NodeForm form, BuiltIn type, std::string type_name)
    : form_(form), type_(type), type_name_(std::move(type_name)) {}

std::unique_ptr<Node> Node::Scalar(BuiltIn type, std::uint64_t bits) {
  auto node = std::make_unique<Node>(kelo::PassKey<Node>(), NodeForm::kScalar, type, BuiltInName(type));
  const std::size_t width = FixedWidth(type);
  node->bits_ = width >= 8 ? bits : bits & ((std::uint64_t{1} << (8 * width)) - 1);
  return node;
}

std::unique_ptr<Node> Node::Float(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return Scalar(BuiltIn::kFloat, bits);
}

std::unique_ptr<Node> Node::Double(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return Scalar(BuiltIn::kDouble, bits);
}

std::unique_ptr<Node> Node::Bytes(BuiltIn type, std::string bytes) {
  auto node = std::make_unique<Node>(kelo::PassKey<Node>(), NodeForm::kScalar, type, BuiltInName(type));
  node->bytes_ = std::move(bytes);
  return node;
}

std::unique_ptr<Node> Node::Null(BuiltIn type) {
  std::unique_ptr<Node> node = Bytes(type, {});
  node->null_ = true;
  return node;
}

std::unique_ptr<Node> Node::Structure(std::string type_name) {
  return std::make_unique<Node>(kelo::PassKey<Node>(), NodeForm::kStructure, BuiltIn::kNull, std::move(type_name));
}

std::unique_ptr<Node> Node::Array(std::string element_type) {
  return std::make_unique<Node>(kelo::PassKey<Node>(), NodeForm::kArray, BuiltIn::kNull, std::move(element_type));
}

std::unique_ptr<Node> Node::NullArray(std::string element_type) {
  std::unique_ptr<Node> node = Array(std::move(element_type));
  node->null_array_ = true;
  return node;
}

std::int64_t Node::AsInt64() const {
  const std::size_t width = FixedWidth(type_);
  if (!IsSigned(type_) || width == 0 || width >= 8) return static_cast<std::int64_t>(bits_);
  const std::uint64_t sign = std::uint64_t{1} << (8 * width - 1);
  return static_cast<std::int64_t>((bits_ ^ sign) - sign);
}

bool Node::IsNumber() const {
  if (form_ != NodeForm::kScalar) return false;
  switch (type_) {
    case BuiltIn::kBoolean: case BuiltIn::kSByte: case BuiltIn::kByte: case BuiltIn::kInt16: case BuiltIn::kUInt16:
    case BuiltIn::kInt32: case BuiltIn::kUInt32: case BuiltIn::kInt64: case BuiltIn::kUInt64: case BuiltIn::kFloat:
    case BuiltIn::kDouble: case BuiltIn::kStatusCode:
      return true;
    default:
      return false;
  }
}

double Node::AsDouble() const {
  if (type_ == BuiltIn::kFloat) {
    float value = 0;
    const auto bits = static_cast<std::uint32_t>(bits_);
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  if (type_ == BuiltIn::kDouble) {
    double value = 0;
    std::memcpy(&value, &bits_, sizeof value);
    return value;
  }
  if (IsSigned(type_)) return static_cast<double>(AsInt64());
  return static_cast<double>(bits_);
}

void Node::Add(std::string name, std::unique_ptr<Node> member) {
  if (member) members_.emplace_back(std::move(name), std::move(member));
}

const Node* Node::Member(std::string_view name) const {
  for (const auto& [member_name, member] : members_) {
    if (member_name == name) return member.get();
  }
  return nullptr;
}

const Node* Node::Find(std::string_view path) const {
  path = Trimmed(path);
  if (path.empty()) return nullptr;
  const std::size_t cut = path.find_first_of("|/");
  std::string_view head = path.substr(0, cut);
  while (!head.empty() && (head.back() == ' ' || head.back() == '\t')) head.remove_suffix(1);
  const Node* member = Member(head);
  if (member == nullptr || cut == std::string_view::npos) return member;
  const std::string_view rest = Trimmed(path.substr(cut));
  return rest.empty() ? member : member->Find(rest);
}

}  // namespace kelo::opcua
