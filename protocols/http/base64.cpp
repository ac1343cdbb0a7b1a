/*
 * Encodes bytes as Base64 text without line breaks, three bytes to four characters, padded with
 * '='.
 */
#include "protocols/http/base64.h"

#include <cstdint>

namespace kelo::http {

std::string CBase64::Encode(const void* bytes, size_t count) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  if (bytes == nullptr || count == 0) return text;
  const auto* in = static_cast<const uint8_t*>(bytes);
  // Rounds up to whole groups: 4 bytes need 8 characters.
  text.reserve((count + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= count; i += 3) {
    uint32_t group = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += kAlphabet[group & 63];
  }
  size_t rest = count - i;
  if (rest != 0) {
    // Missing bytes count as zero bits. The single byte 0x4D gives indexes 19 and 16, hence
    // "TQ=="; two bytes give three characters and one '='.
    uint32_t group = uint32_t{in[i]} << 16;
    if (rest == 2) group |= uint32_t{in[i + 1]} << 8;
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

}  // namespace kelo::http
