/*
 * Turns values and type codes read from a stream into text. ToText chooses by kind: integers and
 * booleans come from number, floats and doubles from real, strings and raw bytes from bytes.
 * PathName takes the first name an event carries and falls back to the names of its type codes.
 * Names and string values pass through PrintableText, so their unprintable bytes come out as dots.
 */
#include "parsers/java_stream/java_value.h"

#include <cstdio>

#include "parsers/java_stream/java_stream_event.h"

namespace kelo::parsers::java_stream {
namespace {

bool IsPrintable(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

std::string UnknownCodeName(std::uint8_t code) {
  char text[48];
  std::snprintf(text, sizeof text, "Unknown - 0x%02x, %u", static_cast<unsigned>(code), static_cast<unsigned>(code));
  std::string name = text;
  // A printable code also shows its character: 0x51 gives "Unknown - 0x51, 81, 'Q'", while 1 gives
  // "Unknown - 0x01, 1".
  if (IsPrintable(code)) name += std::string(", '") + static_cast<char>(code) + "'";
  return name;
}

// "%.4f" with its trailing zeros removed: 12.5 stays "12.5", 3 becomes "3.".
std::string SingleText(float value) {
  // The largest float has 39 digits before the point, so sign, point and four decimals still fit.
  // The point stops the removal of zeros: 100 becomes "100.", not "1".
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  std::string result = text;
  while (!result.empty() && result.back() == '0') result.pop_back();
  return result;
}

// Hexadecimal numbers in lines of up to 41 (122 characters), then the bytes
// as characters in quoted lines of up to 121.
std::string DumpText(const std::string& bytes) {
  if (bytes.empty()) return "Empty";
  constexpr std::size_t kHexPerLine = 41;
  constexpr std::size_t kCharsPerLine = 121;
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    char hex[4];
    // Without the cast a byte from 0x80 up could be a negative char and print as ffffff80, cut off
    // by the buffer.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(bytes[at]));
    if (at % kHexPerLine != 0) text += ' ';
    text += hex;
    // Exactly 41 bytes meet both conditions at index 40 and still get one line break, so the
    // quoted part starts on its own line.
    if (at % kHexPerLine == kHexPerLine - 1 || at + 1 == bytes.size()) text += '\n';
  }
  const std::string printable = PrintableText(bytes);
  for (std::size_t at = 0; at < printable.size(); at += kCharsPerLine) {
    text += '"' + printable.substr(at, kCharsPerLine) + '"';
    if (at + kCharsPerLine < printable.size()) text += '\n';
  }
  return text;
}

bool Missing(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

std::string PrintableText(const std::string& bytes) {
  std::string text = bytes;
  for (char& c : text) {
    if (!IsPrintable(static_cast<unsigned char>(c))) c = '.';
  }
  return text;
}

std::string JavaValue::ToText() const {
  switch (kind) {
    case JavaValueKind::kEmpty: return std::string();
    case JavaValueKind::kUInt8:
    case JavaValueKind::kUInt16:
    case JavaValueKind::kUInt32:
    case JavaValueKind::kUInt64: return std::to_string(number);
    case JavaValueKind::kFloat:
    case JavaValueKind::kDouble: return SingleText(static_cast<float>(real));
    case JavaValueKind::kBoolean: return number != 0 ? "true" : "false";
    case JavaValueKind::kString: return PrintableText(bytes);
    case JavaValueKind::kBytes: return DumpText(bytes);
  }
  return std::string();
}

std::string ElementTypeName(std::uint8_t code) {
  // Indexed by code - 0x70, so the order must stay that of the codes: 0x73 takes index 3,
  // "Object", and 0x7E the last, 14.
  static const char* const kNames[] = {"Null",   "Reference",    "ClassDesc",     "Object",     "String",
                                       "Array",  "Class",        "BlockData",     "EndBlockData", "Reset",
                                       "BlockDataLong", "Exception", "LongString", "ProxyClassDesc", "Enum"};
  if (code >= 0x70 && code <= 0x7E) return kNames[code - 0x70];
  return UnknownCodeName(code);
}

std::string FieldTypeName(std::uint8_t code) {
  switch (code) {
    case 'B': return "Byte";
    case 'C': return "Char";
    case 'D': return "Double";
    case 'F': return "Float";
    case 'I': return "Int";
    case 'J': return "Long";
    case 'L': return "Object";
    case 'S': return "Short";
    case 'Z': return "Boolean";
    case '[': return "Array";
    default: return UnknownCodeName(code);
  }
}

std::string JavaStreamEvent::PathName() const {
  // An empty name counts as absent. Without any name a field type 'I' gives "Int".
  if (!Missing(class_name)) return PrintableText(*class_name);
  if (element_type) return ElementTypeName(*element_type);
  if (!Missing(field_name)) return PrintableText(*field_name);
  if (field_type) return FieldTypeName(*field_type);
  return std::string();
}

}  // namespace kelo::parsers::java_stream
