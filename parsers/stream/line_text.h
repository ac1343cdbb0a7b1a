// What the line-text stream parsers do with one unit: its line, keywords
// found in it, its separated fields, and values and samples read from a
// field's text. Texts are single-byte (code page 1252).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"
#include "parsers/framework/token.h"

namespace kelo::parsers::stream {

// The unit's text before its first line feed (all of it without one).
std::string LineOf(const char* data, unsigned length);

// C0 controls, DEL and the C1 range.
bool IsControlChar(BYTE byte);
// A letter of the code page: ASCII letters and the Latin-1 letters above 0xBF.
bool IsLetter(char c);

// Whether the keyword occurs in the text, letters compared after tolower.
bool ContainsNoCase(std::string_view text, std::string_view keyword);
// The same, where the keyword is a word of its own: an occurrence counts
// only when no letter stands right before or after it (where the keyword
// itself begins or ends with a letter).
bool ContainsWordNoCase(std::string_view text, std::string_view keyword);

// Field `index` (from 0) of the text cut at the separator; none when the
// text has fewer fields.
std::optional<std::string> FieldAt(std::string_view text, char separator, std::size_t index);

// The trimmed text under the key, read as `type` under the locale (VT_BSTR:
// kept as text). An empty text or one that does not read as the type
// stores nothing; the answer says whether a value was stored.
bool SetValueFromText(CProcessValueMap& values, int key, const std::string& text, VARTYPE type, LCID locale);

// A decimal integer sample: the trimmed text read up to the first character
// that is not a digit. A text without digits, -1 (the devices' "no value")
// or a number beyond 32 bits gives no sample.
bool SetIntegerSample(CSensorsValueMap& samples, const char* key, const std::string& text);
// A decimal number under the locale, multiplied by the factor and truncated
// toward zero; a text that is no number gives no sample.
bool SetScaledSample(CSensorsValueMap& samples, const char* key, const std::string& text, double factor, LCID locale);

}  // namespace kelo::parsers::stream
