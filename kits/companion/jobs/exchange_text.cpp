/*
 * Converts UTF-16 text to and from zero-terminated bytes, low byte first whatever the machine's
 * own order; bytes of a wrong size or without the terminator decode to an empty text.
 */
#include "kits/companion/jobs/exchange_text.h"

namespace kelo::controller {

std::vector<char> EncodeExchangeText(std::u16string_view text) {
  std::vector<char> bytes;
  bytes.reserve(2 * text.size() + 2);
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

std::u16string DecodeExchangeText(const void* data, std::size_t size) {
  if (data == nullptr || size < 2 || size % 2 != 0 || size > kMaxExchangeBytes) return {};
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (bytes[size - 2] != 0 || bytes[size - 1] != 0) return {};
  std::u16string text;
  text.reserve(size / 2 - 1);
  // The bound leaves the terminator out: 6 bytes give the units at 0 and 2, and a zero unit among
  // them ends the text early.
  for (std::size_t i = 0; i + 2 < size; i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace kelo::controller
