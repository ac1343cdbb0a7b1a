#include "platform/corelib/text/base64.h"

#include <cstdint>

namespace kelo::corelib {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr std::size_t kGroupChars = 4;
constexpr std::size_t kGroupBytes = 3;

// The 6-bit value of an alphabet character, -1 for any other.
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The bytes of one group (1 to 3), or 0 when it is not Base64. Padding is
// allowed only in the last group: "xx==" or "xxx=".
std::size_t DecodeGroup(const char* group, bool last, BYTE* out) {
  std::size_t pads = 0;
  if (last && group[3] == kPad) pads = group[2] == kPad ? 2 : 1;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kGroupChars; ++i) {
    int sextet = i < kGroupChars - pads ? SextetOf(group[i]) : 0;
    if (sextet < 0) return 0;
    value = (value << 6) | static_cast<std::uint32_t>(sextet);
  }
  out[0] = static_cast<BYTE>(value >> 16);
  out[1] = static_cast<BYTE>(value >> 8);
  out[2] = static_cast<BYTE>(value);
  return kGroupBytes - pads;
}

}  // namespace

long CBase64::GetDecodedLength(std::size_t length) {
  if (length % kGroupChars != 0) return -1;
  return static_cast<long>(length / kGroupChars * kGroupBytes);
}

bool CBase64::Decode(const char* text, std::size_t length, std::vector<BYTE>* bytes) {
  if (bytes == nullptr || GetDecodedLength(length) < 0) return false;
  if (length == 0) return true;
  if (text == nullptr) return false;
  std::vector<BYTE> decoded(static_cast<std::size_t>(GetDecodedLength(length)));
  std::size_t written = 0;
  for (std::size_t at = 0; at < length; at += kGroupChars) {
    std::size_t count = DecodeGroup(text + at, at + kGroupChars == length, decoded.data() + written);
    if (count == 0) return false;
    written += count;
  }
  bytes->insert(bytes->end(), decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(written));
  return true;
}

std::size_t CBase64::GetEncodedLength(std::size_t count) { return (count + kGroupBytes - 1) / kGroupBytes * kGroupChars; }

std::string CBase64::Encode(const void* bytes, std::size_t count) {
  std::string text;
  if (bytes == nullptr || count == 0) return text;
  const auto* in = static_cast<const std::uint8_t*>(bytes);
  text.reserve(GetEncodedLength(count));
  std::size_t i = 0;
  for (; i + kGroupBytes <= count; i += kGroupBytes) {
    std::uint32_t group = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += kAlphabet[group & 63];
  }
  std::size_t rest = count - i;
  if (rest != 0) {
    std::uint32_t group = std::uint32_t{in[i]} << 16;
    if (rest == 2) group |= std::uint32_t{in[i + 1]} << 8;
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += rest == 2 ? kAlphabet[(group >> 6) & 63] : kPad;
    text += kPad;
  }
  return text;
}

}  // namespace kelo::corelib
