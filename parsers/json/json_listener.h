// JsonListener: what the streaming reader reports as it reads. Texts are
// views into the reader's token buffer, valid only during the call; a
// string may hold any byte (its length is the view's).
#pragma once

#include <string_view>

namespace kelo::parsers::json {

// What a Value event holds.
enum class JsonValueKind : int {
  kNull = 0,
  kString = 1,
  kNumber = 2,
  kBoolean = 3,
};

class JsonListener {
 public:
  virtual ~JsonListener() = default;

  virtual void Whitespace(char c) = 0;  // never called by this reader
  virtual void StartDocument() = 0;
  virtual void Key(std::string_view text) = 0;
  // The raw token: "null", the unescaped string, a number's characters, the
  // literal's word.
  virtual void Value(std::string_view text, JsonValueKind kind) = 0;
  virtual void EndArray() = 0;
  virtual void EndObject() = 0;
  virtual void EndDocument() = 0;
  virtual void StartArray() = 0;
  virtual void StartObject() = 0;
  // A syntax error or a bound reached; the reader goes on.
  virtual void Error(std::string_view message) = 0;
};

}  // namespace kelo::parsers::json
