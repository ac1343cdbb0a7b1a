// The lines of the text command link: "~" word "|" items "|" checksum "|"
// CR LF, where the checksum is the 16-bit sum of the signed character codes
// of everything before it, as four hexadecimal digits. Items are "key
// value" texts, each ended by "}".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::modbus {

inline constexpr std::string_view kLineEnd = "\r\n";

// The 16-bit sum of the character codes, each taken as a signed byte.
WORD SignedSum(std::string_view text);

// The command line of a word, with "}" as its empty item list.
std::string BuildCommandLine(std::string_view word);

// "||", "}}" and "~~" stand for one delimiter each.
std::string ReduceDoubledDelimiters(std::string_view text);

struct AnswerLine {
  std::string status;
  std::string items;
};

// The status word and item list of a line (without its CR LF), after the
// doubled delimiters are reduced; none when its checksum is wrong or the
// part it covers is empty.
std::optional<AnswerLine> ParseAnswerLine(std::string_view line);

// The value of the first item whose key is key; empty when there is none
// or nothing follows the blank.
std::string GetFieldValue(std::string_view key, std::string_view items);
// The text of the first item (before the first "}").
std::string_view FirstItem(std::string_view items);

}  // namespace kelo::modbus
