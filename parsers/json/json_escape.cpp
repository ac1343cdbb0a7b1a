#include "parsers/json/json_escape.h"

#include "parsers/json/json_limits.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::json {
namespace {

// The lead byte tells the length and each further byte carries six bits: 0x20AC gives E2 82 AC.
std::size_t EncodeUtf8(unsigned code_point, char* out) {
  if (code_point < 0x80) {
    out[0] = static_cast<char>(code_point);
    return 1;
  }
  if (code_point < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code_point >> 6));
    out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 2;
  }
  if (code_point < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code_point >> 12));
    out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code_point >> 18));
  out[1] = static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code_point & 0x3F));
  return 4;
}

}  // namespace

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char SimpleEscape(char escaped) {
  switch (escaped) {
    case '"':
    case '/':
    case '\\':
      return escaped;
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      // 0 can mean "no escape" because none of the escapes above stands for it.
      return 0;
  }
}

std::size_t EncodeCodePoint(unsigned code_point, UINT code_page, char* out) {
  if (code_point == 0 || code_point > 0x10FFFF || IsHighSurrogate(code_point) || IsLowSurrogate(code_point)) {
    out[0] = kReplacementCharacter;
    return 1;
  }
  if (code_point < 0x80) {
    out[0] = static_cast<char>(code_point);
    return 1;
  }
  // Has to come before the conversion below, which refuses a default character for CP_UTF8.
  if (code_page == CP_UTF8) return EncodeUtf8(code_point, out);
  char16_t units[2];
  int count = 1;
  if (code_point < 0x10000) {
    units[0] = static_cast<char16_t>(code_point);
  } else {
    // For 0x1F600 the offset is 0xF600, which gives 0xD83D and 0xDE00.
    units[0] = static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF));
    count = 2;
  }
  char bytes[8];
  BOOL used_default = FALSE;
  const char replacement[2] = {kReplacementCharacter, 0};
  // WC_NO_BEST_FIT_CHARS keeps the call from putting in a similar character without setting
  // used_default. The local buffer is larger than kMaxCodePointBytes, so a longer result is
  // replaced and never written past out.
  int written = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, units, count, bytes, sizeof bytes, replacement,
                                    &used_default);
  if (written <= 0 || used_default || static_cast<std::size_t>(written) > kMaxCodePointBytes) {
    out[0] = kReplacementCharacter;
    return 1;
  }
  for (int i = 0; i < written; ++i) out[i] = bytes[i];
  return static_cast<std::size_t>(written);
}

}  // namespace kelo::parsers::json
