/*
 * Renders a decoded node tree as indented text for people to read, one line per node. Dump starts
 * DumpInto at the root, which recurses through structures and arrays and leaves the formatting of
 * single values to ScalarText. That in turn picks a helper by built-in type for strings, times,
 * Guids and status codes. The output is appended to a single string passed down the recursion.
 */
#include "platform/corelib/opcua/dump.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace kelo::opcua {

namespace {

struct StatusName {
  std::uint32_t code;
  const char* name;
};

// The codes a server's answers to a client commonly carry.
constexpr StatusName kStatusNames[] = {
    {0x00000000, "Good"},
    {0x40000000, "Uncertain"},
    {0x80000000, "Bad"},
    {0x80010000, "BadUnexpectedError"},
    {0x80020000, "BadInternalError"},
    {0x80030000, "BadOutOfMemory"},
    {0x80040000, "BadResourceUnavailable"},
    {0x80050000, "BadCommunicationError"},
    {0x80060000, "BadEncodingError"},
    {0x80070000, "BadDecodingError"},
    {0x80080000, "BadEncodingLimitsExceeded"},
    {0x800A0000, "BadTimeout"},
    {0x800B0000, "BadServiceUnsupported"},
    {0x800D0000, "BadServerNotConnected"},
    {0x800E0000, "BadServerHalted"},
    {0x80130000, "BadSecurityChecksFailed"},
    {0x80250000, "BadSessionIdInvalid"},
    {0x80260000, "BadSessionClosed"},
    {0x80270000, "BadSessionNotActivated"},
    {0x80330000, "BadNodeIdInvalid"},
    {0x80340000, "BadNodeIdUnknown"},
    {0x80350000, "BadAttributeIdInvalid"},
    {0x803A0000, "BadNotReadable"},
    {0x80310000, "BadNoCommunication"},
    {0x80320000, "BadWaitingForInitialData"},
    {0x807E0000, "BadTcpMessageTypeInvalid"},
    {0x807F0000, "BadTcpSecureChannelUnknown"},
    {0x80800000, "BadTcpMessageTooLarge"},
    {0x80810000, "BadTcpNotEnoughResources"},
    {0x80820000, "BadTcpInternalError"},
};

// Keeps each value on one line of plain ASCII: a line feed becomes \x0A, and a two-byte UTF-8
// character appears as two escapes. The loop variable is unsigned so that bytes from 0x80 up
// compare as large values and print as two digits.
std::string Quoted(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string DateTimeText(std::int64_t ticks) {
  // 100 ns ticks since 1601-01-01 UTC.
  constexpr std::int64_t kTicksTo1970 = 116444736000000000LL;
  if (ticks <= 0) return "none";
  const std::int64_t since_1970 = ticks - kTicksTo1970;
  std::int64_t seconds = since_1970 / 10000000;
  std::int64_t rest = since_1970 % 10000000;
  // Division truncates towards zero, so times before 1970 need a step down. One tick before 1970
  // gives seconds 0 and rest -1, corrected to -1 and 9999999, which prints as 23:59:59.999 on
  // 1969-12-31.
  if (rest < 0) {
    rest += 10000000;
    --seconds;
  }
  const std::int64_t millis = rest / 10000;
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (gmtime_r(&time, &parts) == nullptr) return "invalid";
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d UTC", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis));
  return text;
}

// The first three groups are little-endian numbers and the last eight bytes print in wire order:
// leading bytes 78 56 34 12 show as 12345678. The casts to unsigned avoid sign extension of a char
// and keep the shift by 24 out of the sign bit.
std::string GuidText(const std::string& bytes) {
  if (bytes.size() != 16) return "invalid";
  const auto byte = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24, byte(4) | byte(5) << 8, byte(6) | byte(7) << 8,
                byte(8), byte(9), byte(10), byte(11), byte(12), byte(13), byte(14), byte(15));
  return text;
}

std::string ScalarText(const Node& node) {
  char text[64];
  switch (node.Type()) {
    case BuiltIn::kBoolean: return node.Bits() != 0 ? "true" : "false";
    case BuiltIn::kFloat:
    case BuiltIn::kDouble:
      // Nine significant digits are enough to tell any two floats apart; a double may be shown
      // rounded.
      std::snprintf(text, sizeof text, "%.9g", node.AsDouble());
      return text;
    case BuiltIn::kStatusCode: {
      const auto code = static_cast<std::uint32_t>(node.Bits());
      std::snprintf(text, sizeof text, "0x%08X %s", code, StatusCodeName(code));
      return text;
    }
    case BuiltIn::kDateTime: return DateTimeText(node.AsInt64());
    case BuiltIn::kGuid: return GuidText(node.ByteValue());
    case BuiltIn::kChunkType: return std::string(1, static_cast<char>(node.Bits()));
    case BuiltIn::kMessageType:
    case BuiltIn::kString:
    case BuiltIn::kXmlElement:
      return node.IsNull() ? "null" : Quoted(node.ByteValue());
    case BuiltIn::kByteString: {
      if (node.IsNull()) return "null";
      std::string out = std::to_string(node.ByteValue().size()) + " bytes";
      // Long values such as certificates show their full size but only the first 16 bytes, with
      // dots when more follow.
      for (std::size_t i = 0; i < node.ByteValue().size() && i < 16; ++i) {
        std::snprintf(text, sizeof text, " %02X", static_cast<unsigned char>(node.ByteValue()[i]));
        out += text;
      }
      return node.ByteValue().size() > 16 ? out + " ..." : out;
    }
    default:
      if (IsSigned(node.Type())) {
        std::snprintf(text, sizeof text, "%" PRId64, node.AsInt64());
      } else {
        std::snprintf(text, sizeof text, "%" PRIu64, node.AsUInt64());
      }
      return text;
  }
}

// Indents two spaces per level. The root has an empty label and shows only its type, members are
// labelled by name and array elements by index.
void DumpInto(const Node& node, const std::string& label, int level, std::string& out) {
  out.append(2 * static_cast<std::size_t>(level), ' ');
  out += label.empty() ? node.TypeName() : label + ": " + node.TypeName();
  switch (node.Form()) {
    case NodeForm::kScalar:
      out += " = " + ScalarText(node) + "\n";
      return;
    case NodeForm::kStructure:
      out += "\n";
      for (const auto& [name, member] : node.Members()) DumpInto(*member, name, level + 1, out);
      return;
    case NodeForm::kArray:
      // A null array prints [null] and an empty one [0]. One cut short after two of five elements
      // prints [2] and 3 not decoded.
      out += node.IsNullArray() ? "[null]" : "[" + std::to_string(node.Count()) + "]";
      if (!node.IsComplete()) out += " and " + std::to_string(node.Missing()) + " not decoded";
      out += "\n";
      for (std::size_t i = 0; i < node.Count(); ++i) DumpInto(*node.At(i), std::to_string(i), level + 1, out);
      return;
  }
}

}  // namespace

const char* StatusCodeName(std::uint32_t code) {
  // The table is not sorted by code, so it is searched from the start.
  for (const StatusName& entry : kStatusNames) {
    // Only the upper 16 bits identify the status, and the lower half carries additional flags:
    // 0x800A0480 is still BadTimeout. An unlisted code gives Unknown even when its severity alone
    // would match Bad.
    if ((entry.code >> 16) == (code >> 16)) return entry.name;
  }
  return "Unknown";
}

std::string Dump(const Node& node) {
  std::string out;
  DumpInto(node, "", 0, out);
  return out;
}

}  // namespace kelo::opcua
