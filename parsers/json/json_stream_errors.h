// What the streaming reader tells its listener's Error, one text each.
#pragma once

#include <string_view>

namespace kelo::parsers::json::stream_errors {

// Given for each character before the first [ or {, blanks aside; the reader stays at the start.
inline constexpr std::string_view kDocumentStart = "Document must start with object or array.";
inline constexpr std::string_view kKeyStart = "Start of string expected for object key.";
// The wrong character is used up in the colon's place, and a value is expected next.
inline constexpr std::string_view kColon = "Expected ':' after key.";
// Also given for bytes from 0x7F up when kOptionRawBytes is off; the byte is dropped.
inline constexpr std::string_view kControlCharacter = "Unescaped control character encountered";
inline constexpr std::string_view kEscape = "Expected escaped character after backslash.";
inline constexpr std::string_view kHexDigit = "Expected hex character for escaped Unicode character.";
// As with the three number errors below, the character is kept and the number still reaches the
// listener as a value.
inline constexpr std::string_view kSign = "Can only have '+' or '-' after the 'e' or 'E' in a number.";
inline constexpr std::string_view kDecimalPoints = "Cannot have multiple decimal points in a number.";
inline constexpr std::string_view kPointInExponent = "Cannot have a decimal point in an exponent.";
inline constexpr std::string_view kExponents = "Cannot have multiple exponents in a number.";
// The reader goes on waiting for a comma or bracket, so each stray character gives its own report.
inline constexpr std::string_view kObjectNext = "Expected ',' or '}' while parsing object.";
inline constexpr std::string_view kArrayNext = "Expected ',' or ']' while parsing array";
inline constexpr std::string_view kUnclearState = "Finished a literal, but unclear what state to move to.";
inline constexpr std::string_view kValueStart = "Unexpected character for value.";
inline constexpr std::string_view kArrayEnd = "Unexpected end of array encountered.";
inline constexpr std::string_view kObjectEnd = "Unexpected end of object encountered.";
// Given when Parse is called after the end without a Reset and meets something other than a blank.
inline constexpr std::string_view kDocumentEnd = "Expected end of document.";
// Beyond the syntax: a literal that is not exactly true, false or null, and
// the two bounds of json_limits.h.
inline constexpr std::string_view kLiteral = "Expected the literal true, false or null.";
// The 20 repeats kMaxStreamNesting by hand; change both together.
inline constexpr std::string_view kTooDeep = "Nesting deeper than 20 levels: the inner value is skipped.";
// The number repeats kMaxTokenCharacters in the same way.
inline constexpr std::string_view kTokenTooLong = "Token longer than 524287 characters: the rest is dropped.";

}  // namespace kelo::parsers::json::stream_errors
