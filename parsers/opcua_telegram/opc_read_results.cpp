/*
 * Converts single results of an OPC UA Read response into plain C++ values, with an empty optional
 * for what cannot be read. Each typed read starts from Value, directly or through Text, and so
 * drops missing and Bad results; numbers are then taken from the node, while a text is cut at its
 * first NUL and, where a number is wanted, trimmed and parsed whole. Nothing is stored between
 * calls, so the reads may come in any order.
 */
#include "parsers/opcua_telegram/opc_read_results.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/corelib/date_time/date_time_helpers.h"

namespace kelo::parsers {

using kelo::corelib::CDateTimeHelpers;

namespace {

using kelo::opcua::BuiltIn;
using kelo::opcua::Node;
using kelo::opcua::NodeForm;

// The top bit of a status code: 0x80340000 is Bad, while an Uncertain status such as 0x40000000
// passes and its value is used.
constexpr std::uint64_t kBadSeverity = 0x80000000u;

bool IsTextType(const Node& node) {
  return node.Form() == NodeForm::kScalar && (node.Type() == BuiltIn::kString || node.Type() == BuiltIn::kXmlElement);
}

std::string TextUpToNul(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

// The whole text must be one finite number: "12 " gives 12, but "12 bar", an empty text, "nan" and
// "1e999" give none.
std::optional<double> NumberIn(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

const Node* COpcReadResults::Value(std::size_t index) const {
  if (results_ == nullptr) return nullptr;
  const Node* result = results_->At(index);
  if (result == nullptr) return nullptr;
  // An absent Status means Good, so only a status that is there can refuse the value.
  if (const Node* status = result->Member("Status"); status != nullptr && (status->AsUInt64() & kBadSeverity) != 0) {
    return nullptr;
  }
  return result->Find("Value|Data");
}

std::optional<bool> COpcReadResults::Bool(std::size_t index) const {
  const Node* value = Value(index);
  if (value == nullptr) return std::nullopt;
  if (value->IsNumber()) return value->AsDouble() != 0;
  if (!IsTextType(*value)) return std::nullopt;
  std::string text = Trimmed(TextUpToNul(value->ByteValue()));
  // Folds ASCII letters only, so the outcome does not hang on the locale.
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (text == "true") return true;
  if (text == "false") return false;
  const std::optional<double> number = NumberIn(text);
  if (!number) return std::nullopt;
  return *number != 0;
}

std::optional<std::uint32_t> COpcReadResults::UInt(std::size_t index) const {
  const Node* value = Value(index);
  if (value == nullptr) return std::nullopt;
  std::optional<double> number;
  if (value->IsNumber()) {
    if (value->Type() != BuiltIn::kFloat && value->Type() != BuiltIn::kDouble) {
      // Integers skip the range check and keep their low 32 bits: an Int16 of -1 gives 4294967295,
      // a UInt64 of 4294967301 gives 5.
      return static_cast<std::uint32_t>(value->AsInt64());
    }
    number = value->AsDouble();
  } else if (IsTextType(*value)) {
    number = NumberIn(Trimmed(TextUpToNul(value->ByteValue())));
  }
  // A NaN passes no comparison, so it is refused before the range: its
  // truncation has no defined result.
  if (!number || !std::isfinite(*number) || std::fabs(*number) >= 4294967296.0) return std::nullopt;
  // Goes through a signed 64-bit integer because converting a negative double straight to an
  // unsigned type is undefined: -1.5 becomes -1, then 4294967295.
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(*number));
}

std::optional<float> COpcReadResults::Float(std::size_t index) const {
  const Node* value = Value(index);
  if (value == nullptr) return std::nullopt;
  if (value->Type() == BuiltIn::kFloat) {
    // Copies the 32 bits unchanged, so a NaN sent by the server comes back as NaN and not as none;
    // callers must expect it.
    const auto bits = static_cast<std::uint32_t>(value->Bits());
    float reading = 0;
    std::memcpy(&reading, &bits, sizeof reading);
    return reading;
  }
  if (value->IsNumber()) return static_cast<float>(value->AsDouble());
  if (!IsTextType(*value)) return std::nullopt;
  const std::optional<double> number = NumberIn(Trimmed(TextUpToNul(value->ByteValue())));
  if (!number) return std::nullopt;
  return static_cast<float>(*number);
}

std::optional<std::string> COpcReadResults::Text(std::size_t index) const {
  const Node* value = Value(index);
  if (value == nullptr) return std::nullopt;
  // A null String is an observed empty text, not a missing reading.
  if (IsTextType(*value)) return value->IsNull() ? std::string() : TextUpToNul(value->ByteValue());
  if (value->Form() == NodeForm::kStructure && value->TypeName() == "LocalizedText") {
    const Node* text = value->Member("Text");
    return text != nullptr ? TextUpToNul(text->ByteValue()) : std::string();
  }
  if (value->Form() != NodeForm::kScalar) return std::nullopt;
  char digits[32];
  switch (value->Type()) {
    case BuiltIn::kBoolean: return std::string(value->Bits() != 0 ? "true" : "false");
    case BuiltIn::kFloat:
    case BuiltIn::kDouble:
      // Six significant digits are kept: 1234567.0 reads as "1.23457e+06".
      std::snprintf(digits, sizeof digits, "%g", value->AsDouble());
      return std::string(digits);
    default:
      if (!value->IsNumber()) return std::nullopt;
      std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value->AsInt64()));
      return std::string(digits);
  }
}

std::optional<std::string> COpcReadResults::NonBlankText(std::size_t index) const {
  std::optional<std::string> text = Text(index);
  if (!text || Trimmed(*text).empty()) return std::nullopt;
  return text;
}

std::optional<DATE> COpcReadResults::DateTime(std::size_t index, const char* pattern) const {
  const std::optional<std::string> text = Text(index);
  if (!text) return std::nullopt;
  // The pattern goes by position, so leading blanks would shift the fields; they are trimmed
  // first.
  const COleDateTime parsed = CDateTimeHelpers::ParseWithFormat(pattern, Trimmed(*text).c_str(), 2000);
  if (parsed.GetStatus() != COleDateTime::valid) return std::nullopt;
  return static_cast<DATE>(parsed);
}

}  // namespace kelo::parsers
