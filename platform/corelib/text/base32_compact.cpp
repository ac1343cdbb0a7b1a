#include "platform/corelib/text/base32_compact.h"

namespace kelo::corelib {

char CompactChar(int index, unsigned value) {
  char c = kCompactAlphabet[value & 31];
  bool onByteBoundary = (index * 5) % 8 == 0;
  if (onByteBoundary && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return c;
}

int CompactValue(unsigned ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<int>(ch - 'a');
  if (ch >= 'A' && ch <= 'Z') return static_cast<int>(ch - 'A');
  if (ch >= '0' && ch <= '5') return static_cast<int>(ch - '0' + 26);
  return -1;
}

int CBase32Compact::GetEncodedLength(int byteCount) { return byteCount == 16 ? 26 : -1; }

int CBase32Compact::Encode(char* out, const BYTE* bytes, int byteCount) {
  if (out == nullptr || bytes == nullptr || byteCount <= 0) return 0;
  const int bitCount = 8 * byteCount;
  const int groups = (bitCount + 4) / 5;
  for (int j = 0; j < groups; ++j) {
    unsigned value = 0;
    for (int i = 0; i < 5; ++i) {
      int bit = 5 * j + i;
      if (bit >= bitCount) break;
      value |= ((bytes[bit / 8] >> (bit % 8)) & 1u) << i;
    }
    out[j] = kelo::corelib::CompactChar(j, value);
  }
  return groups;
}

}  // namespace kelo::corelib
