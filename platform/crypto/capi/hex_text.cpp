/*
 * Splits each byte into its high and low four bits; with interval 2 the bytes 01 AB FF become
 * "01AB FF".
 */
#include "platform/crypto/capi/hex_text.h"

namespace kelo::crypto {

std::string HexText(std::span<const BYTE> bytes, UINT interval) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i != 0 && interval != 0 && i % interval == 0) text += ' ';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

}  // namespace kelo::crypto
