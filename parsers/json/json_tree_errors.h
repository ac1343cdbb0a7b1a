// What the tree reader reports when it stops, one text each.
#pragma once

namespace kelo::parsers::json::tree_errors {

inline constexpr const char* kUnexpected = "Unexpected character";
inline constexpr const char* kSecondRoot = "Second root. Only one root allowed";
inline constexpr const char* kMismatch = "Mismatch closing brace/bracket";
inline constexpr const char* kControlCharacter = "Control characters not allowed in strings";
inline constexpr const char* kBadCodePoint = "Bad unicode codepoint";
inline constexpr const char* kBadEscape = "Unrecognized escape sequence";
inline constexpr const char* kBadInteger = "Bad integer number";
inline constexpr const char* kBadFloat = "Bad float number";
inline constexpr const char* kUnknownIdentifier = "Unknown identifier";
inline constexpr const char* kNotClosed = "Not all objects/arrays have been properly closed";
// Beyond the syntax: the bound of json_limits.h.
inline constexpr const char* kTooDeep = "Nesting deeper than 256 levels";

}  // namespace kelo::parsers::json::tree_errors
