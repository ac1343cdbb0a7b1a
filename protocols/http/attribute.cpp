/*
 * Converts text and numbers into the typed settings and marks them as set; input that is ignored
 * leaves both value and mark as they were.
 */
#include "protocols/http/attribute.h"

#include <cstdint>

#include "protocols/http/text_escape.h"

namespace kelo::http {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

void CAttributeString::Set(std::string_view text, ULONG flags) {
  // Trimming comes before the empty test, so blanks alone count as empty when both flags are
  // given.
  if ((flags & kTrimRight) != 0) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  }
  if ((flags & kIgnoreEmpty) != 0 && text.empty()) return;
  if ((flags & kIgnoreBlank) != 0 && TrimSpace(text).empty()) return;
  text_ = std::string(text);
  set_ = true;
}

void CAttributeLong::SetValue(LONG value, ULONG add) {
  // Adding as unsigned avoids signed overflow; the largest LONG wraps to the smallest.
  value_ = (add & 1) != 0 ? static_cast<LONG>(static_cast<ULONG>(value) + 1) : value;
  set_ = true;
}

void CAttributeLong::SetText(std::string_view text, ULONG add) {
  if (text.empty()) return;
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Saturates rather than overflows on a text of many digits.
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Held at 2147483648, one above the maximum, so that the negated value can still reach
    // INT32_MIN.
    if (value > INT32_MAX) value = int64_t{INT32_MAX} + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  SetValue(static_cast<LONG>(value), add);
}

void CAttributeLong::Increment() {
  // An unset value may hold -1; starting from 0 makes the first increment give 1.
  if (!set_) value_ = 0;
  value_ = static_cast<LONG>(static_cast<ULONG>(value_) + 1);
  set_ = true;
}

// A value of -1 reads 4294967295.
std::string CAttributeLong::ToText() const { return std::to_string(static_cast<ULONG>(value_)); }

void CAttributeBool::SetText(std::string_view text) {
  if (text.empty()) return;
  bool found = false;
  // Any position matches, so "untrue" also gives true.
  for (size_t i = 0; i + 4 <= text.size() && !found; ++i) found = EqualsNoCase(text.substr(i, 4), "true");
  SetValue(found);
}

}  // namespace kelo::http
