// Node: one value of a decoded OPC UA Binary message, and the tree the
// decoder builds of them. A node is a scalar of a built-in type, a
// structure (named members in wire order), or an array (elements in
// order). Masks and encoding bytes are members of their own ("Encoding"),
// so that writing the members in order gives the wire form back.
//
// Ownership: a node owns its members and elements; lookups hand out
// pointers that live as long as the tree's root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/pass_key.h"

namespace kelo::opcua {

// The built-in type ids of the binary encoding (a Variant's low six bits),
// and the raw fields of the transport header that have no type id.
enum class BuiltIn : std::uint8_t {
  kNull = 0,
  kBoolean = 1,
  kSByte = 2,
  kByte = 3,
  kInt16 = 4,
  kUInt16 = 5,
  kInt32 = 6,
  kUInt32 = 7,
  kInt64 = 8,
  kUInt64 = 9,
  kFloat = 10,
  kDouble = 11,
  kString = 12,
  kDateTime = 13,
  kGuid = 14,
  kByteString = 15,
  kXmlElement = 16,
  kNodeId = 17,
  kExpandedNodeId = 18,
  kStatusCode = 19,
  kQualifiedName = 20,
  kLocalizedText = 21,
  kExtensionObject = 22,
  kDataValue = 23,
  kVariant = 24,
  kDiagnosticInfo = 25,
  kMessageType = 100,  // three ASCII letters
  kChunkType = 101,    // one ASCII letter
};

// The name of a built-in type ("Int16"), "Unknown" for other ids.
const char* BuiltInName(BuiltIn type);
// Bytes of a fixed-width scalar on the wire; 0 for the others.
std::size_t FixedWidth(BuiltIn type);
bool IsSigned(BuiltIn type);

enum class NodeForm { kScalar, kStructure, kArray };

class Node {
 public:
  // A fixed-width scalar from its raw little-endian bits (a float's or a
  // double's IEEE pattern).
  static std::unique_ptr<Node> Scalar(BuiltIn type, std::uint64_t bits);
  static std::unique_ptr<Node> Float(float value);
  static std::unique_ptr<Node> Double(double value);
  // String, ByteString, XmlElement, Guid (16 bytes), MessageType; a null
  // String or ByteString is encoded with the length -1.
  static std::unique_ptr<Node> Bytes(BuiltIn type, std::string bytes);
  static std::unique_ptr<Node> Null(BuiltIn type);
  static std::unique_ptr<Node> Structure(std::string type_name);
  static std::unique_ptr<Node> Array(std::string element_type);
  static std::unique_ptr<Node> NullArray(std::string element_type);

  NodeForm Form() const { return form_; }
  // The built-in type of a scalar (kNull for the others).
  BuiltIn Type() const { return type_; }
  // "Int32", "DataValue", "ReadResponse"; an array's is its elements'.
  const std::string& TypeName() const { return type_name_; }

  // Scalars.
  std::uint64_t Bits() const { return bits_; }
  // The value as a signed or unsigned number by the type's width and sign;
  // a Boolean is 0 or 1.
  std::int64_t AsInt64() const;
  std::uint64_t AsUInt64() const { return bits_; }
  // Any number (integer, Float, Double) as a double.
  double AsDouble() const;
  bool IsNumber() const;
  // The bytes of a String, ByteString, XmlElement, Guid or message type.
  const std::string& ByteValue() const { return bytes_; }
  bool IsNull() const { return null_; }

  // Structures: members in the order they were added (wire order).
  void Add(std::string name, std::unique_ptr<Node> member);
  const Node* Member(std::string_view name) const;
  const std::vector<std::pair<std::string, std::unique_ptr<Node>>>& Members() const { return members_; }
  // The node at a path of member names joined by "|" or "/" (leading,
  // trailing and repeated separators and surrounding blanks are ignored;
  // names match exactly); null when a name is missing.
  const Node* Find(std::string_view path) const;

  // Arrays. An array that stopped at an element it could not decode keeps
  // the elements before it; the elements from Count() on are missing.
  void Append(std::unique_ptr<Node> element) { elements_.push_back(std::move(element)); }
  std::size_t Count() const { return elements_.size(); }
  const Node* At(std::size_t index) const { return index < elements_.size() ? elements_[index].get() : nullptr; }
  // The elements announced but not decoded.
  void SetMissing(std::size_t count) { missing_ = count; }
  std::size_t Missing() const { return missing_; }
  bool IsComplete() const { return missing_ == 0; }
  bool IsNullArray() const { return null_array_; }

  // The decoder names a message's root once its body told what it is.
  void SetTypeName(std::string name) { type_name_ = std::move(name); }

  // Made only by the factories above.
  Node(kelo::PassKey<Node>, NodeForm form, BuiltIn type, std::string type_name);

 private:

  NodeForm form_;
  BuiltIn type_;
  std::string type_name_;
  std::uint64_t bits_ = 0;
  std::string bytes_;
  bool null_ = false;
  std::vector<std::pair<std::string, std::unique_ptr<Node>>> members_;
  std::vector<std::unique_ptr<Node>> elements_;
  std::size_t missing_ = 0;
  bool null_array_ = false;  // encoded with the count -1
};

}  // namespace kelo::opcua
