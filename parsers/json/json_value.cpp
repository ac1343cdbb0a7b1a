/*
 * Turns number text into node fields, and nodes into VARIANTs and short descriptions.
 * ReadJsonNumber has NumberLength measure the usable front of the text, then stores a 64-bit
 * integer or a floating value in the node. The node's wide flag links the two halves: it is set
 * where a number is read and decides in JsonValueToVariant between a double and a float.
 * CJsonValue fills a single node from type and text through the same number reading, but takes a
 * valid front part where the tree reader insists on the whole token.
 */
#include "parsers/json/json_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/atl/ccombstr.h"
#include "platform/text/code_page.h"
#include "platform/text/number_text.h"

namespace kelo::parsers::json {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// The length of the longest number at the front of text: a sign, digits,
// for a float a fraction and an exponent; 0 when it holds no digit.
std::size_t NumberLength(std::string_view text, bool as_float) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t digits_start = at;
  at = SkipDigits(text, at);
  bool any_digit = at > digits_start;
  // An integer ends at the first non-digit, so 1.5 measures 1 here and 3 as a float.
  if (!as_float) return any_digit ? at : 0;
  if (at < text.size() && text[at] == '.') {
    std::size_t fraction = SkipDigits(text, at + 1);
    // Digits on either side of the point will do: "1." and ".5" both measure 2, a lone "."
    // measures 0.
    any_digit = any_digit || fraction > at + 1;
    at = fraction;
  }
  if (!any_digit) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    std::size_t end = SkipDigits(text, exponent);
    // An exponent counts only when it has digits; 1e+ measures 1, leaving the e and the sign
    // outside the number.
    if (end > exponent) at = end;
  }
  return at;
}

void SetFloat(double value, JsonNode& node) {
  node.type = JSON_FLOAT;
  // The range is checked before the cast because converting a double beyond float's range is
  // undefined. What fits is rounded to float even though real is a double, so 0.1 keeps only float
  // precision; 1e300 and infinities stay as they are and are marked wide.
  const bool fits = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
  node.wide = !fits;
  node.real = fits ? static_cast<double>(static_cast<float>(value)) : value;
}

// The decimal magnitude of a number of the form NumberLength accepts: the
// power of ten of its first significant digit, plus one (saturated).
long Magnitude(std::string_view number) {
  std::size_t at = (number.front() == '+' || number.front() == '-') ? 1 : 0;
  long magnitude = 0;
  bool significant = false;
  for (; at < number.size() && IsDigit(number[at]); ++at) {
    significant = significant || number[at] != '0';
    if (significant) ++magnitude;
  }
  if (at < number.size() && number[at] == '.') {
    // Zeros straight after the point lower the result until a significant digit appears: 0.05
    // gives -1, while 123 gives 3 and skips this loop.
    for (++at; at < number.size() && IsDigit(number[at]) && !significant; ++at) {
      significant = number[at] != '0';
      if (!significant) --magnitude;
    }
    while (at < number.size() && IsDigit(number[at])) ++at;
  }
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    ++at;
    const bool negative = at < number.size() && number[at] == '-';
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    long exponent = 0;
    for (; at < number.size() && IsDigit(number[at]); ++at) {
      // The cap keeps a long run of exponent digits from overflowing; 100000 is already far
      // outside double's range.
      exponent = std::min(exponent * 10 + (number[at] - '0'), 100000L);
    }
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

// Out of double range: the sign's infinity when too large, its zero when
// too small (1e999, 1e-999).
double ReadDouble(std::string_view number) {
  if (auto value = text::ParseDouble(number)) return *value;
  const double sign = number.front() == '-' ? -1.0 : 1.0;
  // 1e999 has magnitude 1 + 999 = 1000 and becomes infinity; 1e-999 has 1 - 999 = -998 and becomes
  // zero.
  return Magnitude(number) > 0 ? sign * std::numeric_limits<double>::infinity() : sign * 0.0;
}

}  // namespace

// With whole set, text must be one number from end to end, so 12abc fails; without it the same
// text gives 12, and text with no number gives 0 and still true. The fields are reset first, so a
// failure leaves zeros behind, not old values.
bool ReadJsonNumber(std::string_view text, bool as_float, bool whole, JsonNode& node) {
  const std::size_t length = NumberLength(text, as_float);
  node.type = as_float ? JSON_FLOAT : JSON_INT;
  node.integer = 0;
  node.real = 0;
  node.wide = false;
  if (whole && (length == 0 || length != text.size())) return false;
  if (length == 0) return true;
  std::string_view number = text.substr(0, length);
  if (as_float) {
    SetFloat(ReadDouble(number), node);
    return true;
  }
  if (auto value = text::ParseInt64(number)) {
    node.integer = *value;
    return true;
  }
  // Too large for 64 bits, as 9223372036854775808 is: the number is kept as a double, and the type
  // changes although an integer was asked for.
  node.type = JSON_FLOAT;
  node.wide = true;
  node.real = ReadDouble(number);
  return true;
}

CComVariant JsonValueToVariant(const JsonNode* node) {
  if (node == nullptr) return {};
  switch (node->type) {
    case JSON_NULL: {
      CComVariant null;
      null.vt = VT_NULL;
      return null;
    }
    case JSON_STRING: {
      std::u16string wide = text::ToUtf16(std::string_view(node->text, node->text_length), CP_ACP);
      CComBSTR text(static_cast<int>(wide.size()), wide.data());
      CComVariant value;
      value.vt = VT_BSTR;
      // Detach hands the string to the variant, which frees it when cleared; otherwise the local
      // CComBSTR would free it on return.
      value.bstrVal = text.Detach();
      return value;
    }
    case JSON_INT:
      // Up to 2147483647 the variant is VT_INT; from 2147483648 on it is a 64-bit VT_I8.
      if (node->integer >= std::numeric_limits<std::int32_t>::min() &&
          node->integer <= std::numeric_limits<std::int32_t>::max()) {
        return CComVariant(static_cast<int>(node->integer), VT_INT);
      }
      return CComVariant(static_cast<LONGLONG>(node->integer));
    case JSON_FLOAT:
      if (node->wide) return CComVariant(node->real, VT_R8);
      // SetFloat has already rounded this value to float, so the cast loses nothing.
      return CComVariant(static_cast<float>(node->real));
    case JSON_BOOL:
      return CComVariant(node->integer != 0);
    // Objects and arrays come out as VT_EMPTY, the same as a null node.
    default:
      return {};
  }
}

const char* JsonTypeName(int type) {
  switch (type) {
    case JSON_NULL:
      return "JSON_NULL";
    case JSON_OBJECT:
      return "JSON_OBJECT";
    case JSON_ARRAY:
      return "JSON_ARRAY";
    case JSON_STRING:
      return "JSON_STRING";
    case JSON_INT:
      return "JSON_INT";
    case JSON_FLOAT:
      return "JSON_FLOAT";
    case JSON_BOOL:
      return "JSON_BOOL";
    case JSON_DOCUMENT:
      return "JSON_DOCUMENT";
    default:
      return "JSON_UNKNOWN";
  }
}

std::string DescribeJsonValue(const JsonNode* node) {
  std::string text = "Type: ";
  text += JsonTypeName(node != nullptr ? node->type : JSON_UNKNOWN);
  if (node != nullptr && node->name != nullptr) {
    text += "; Name: ";
    text += node->name;
  }
  return text;
}

// The node points into name and text without copying, so both must outlive this object. An empty
// name counts as none.
CJsonValue::CJsonValue(JsonType type, const char* name, std::string_view text) {
  node_.type = type;
  if (name != nullptr && *name != '\0') node_.name = name;
  switch (type) {
    case JSON_STRING:
      node_.text = text.data();
      node_.text_length = text.size();
      break;
    case JSON_INT:
    case JSON_FLOAT:
      // The result can be ignored, as reading a front part always succeeds; the call may still
      // turn JSON_INT into JSON_FLOAT when the integer is too large.
      ReadJsonNumber(text, type == JSON_FLOAT, false, node_);
      break;
    case JSON_BOOL:
      node_.integer = text == "true" ? 1 : 0;
      break;
    default:
      break;
  }
}

}  // namespace kelo::parsers::json
