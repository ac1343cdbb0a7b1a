// COpcReadResults: the view of one Read response's Results array as the
// variables of a parser's list (result i is variable i), read as the
// types the parser wants.
//
// A result is "no observation" (every read below answers none) when it is
// missing (fewer results, or not decoded), when its status is Bad, or when
// it carries no value: a Bad reading says the server could not read the
// variable, not that the variable is false or 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/corelib/opcua/node.h"
#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::parsers {

class COpcReadResults {
 public:
  // results: the array of a decoded Read response; it must outlive the
  // view.
  explicit COpcReadResults(const kelo::opcua::Node* results) : results_(results) {}

  // The value node of result i (a scalar, an array or a structure), or
  // null.
  const kelo::opcua::Node* Value(std::size_t index) const;
  // A Boolean as it is; a number is true when it is not 0; a text "true"
  // or "false" (any case), or a number in it.
  std::optional<bool> Bool(std::size_t index) const;
  // A number (truncated toward zero, kept in 32 bits) or a decimal text.
  std::optional<std::uint32_t> UInt(std::size_t index) const;
  std::optional<float> Float(std::size_t index) const;
  // A String up to its first NUL byte (UTF-8 as the server sent it), a
  // LocalizedText's text, a number in decimal, a Boolean as "true" or
  // "false"; none for other types.
  std::optional<std::string> Text(std::size_t index) const;
  // The text without blanks at its ends, none when it is empty then.
  std::optional<std::string> NonBlankText(std::size_t index) const;
  // The text read by a pattern of fields (dd, MM, yyyy, HH, mm, ss, by
  // position); a field missing from the text keeps 1970-01-01 00:00:00.
  std::optional<DATE> DateTime(std::size_t index, const char* pattern) const;

 private:
  const kelo::opcua::Node* results_;
};

}  // namespace kelo::parsers
