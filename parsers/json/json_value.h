// The node of a JSON tree, CJsonValue (one node, also built alone from a
// streaming event) and the conversions every JSON parser reads values by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::json {

enum JsonType : int {
  JSON_UNKNOWN = 0,
  JSON_NULL = 1,
  JSON_OBJECT = 2,
  JSON_ARRAY = 3,
  JSON_STRING = 4,
  JSON_INT = 5,
  JSON_FLOAT = 6,
  JSON_BOOL = 7,
  JSON_DOCUMENT = 8,
};

// One node. The tree reader carves nodes from its allocator, which owns
// them; the links and texts are not owned and live as long as the
// allocator and the text the tree was read from.
struct JsonNode {
  JsonNode* parent;
  JsonNode* next;
  JsonNode* first_child;
  JsonNode* last_child;
  const char* name;  // zero-terminated, or null: no name
  const char* text;  // a string's bytes (text_length of them)
  std::size_t text_length;
  std::int64_t integer;  // an integer; a boolean as 1 or 0
  // A float: a single-precision value, unless `wide`: an integer beyond 64
  // bits or a float beyond single range, kept in double precision.
  double real;
  bool wide;
  JsonType type;
};

// Reads a number into node (its type becomes JSON_INT or JSON_FLOAT). With
// `whole` the text must be a number and nothing else (false otherwise);
// without, the longest number at its front is read (0 when there is none).
// An integer beyond the signed 64-bit range becomes a wide float, never a
// wrapped integer.
bool ReadJsonNumber(std::string_view text, bool as_float, bool whole, JsonNode& node);

// null VT_NULL; string a BSTR (ANSI code page); integer VT_INT within 32
// bits, else VT_I8; float VT_R4, a wide one VT_R8; boolean VT_BOOL;
// containers and no node VT_EMPTY.
CComVariant JsonValueToVariant(const JsonNode* node);

// "Type: <type name>" and, for a named node, "; Name: <name>".
std::string DescribeJsonValue(const JsonNode* node);
const char* JsonTypeName(int type);

// One node made from a streaming event: type, name (kept as a pointer, and
// only when not empty) and text (read by the type: 4 kept as the view, 5
// an integer, 6 a float, 7 true for "true"; the others hold no value). The
// name and text must outlive the value.
class CJsonValue {
 public:
  CJsonValue(JsonType type, const char* name, std::string_view text = {});

  const JsonNode& GetNode() const { return node_; }
  JsonType GetType() const { return node_.type; }
  const char* GetName() const { return node_.name; }
  std::string_view GetText() const { return {node_.text != nullptr ? node_.text : "", node_.text_length}; }
  std::int64_t GetInteger() const { return node_.integer; }
  double GetReal() const { return node_.real; }
  bool GetBool() const { return node_.integer != 0; }
  CComVariant ToVariant() const { return JsonValueToVariant(&node_); }

 private:
  JsonNode node_{};
};

}  // namespace kelo::parsers::json
