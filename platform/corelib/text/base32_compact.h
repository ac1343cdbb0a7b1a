// The 26-character coding of 16-byte values (GUIDs, MD5 digests) over a
// 32-letter alphabet, used wherever a storage or an index entry needs a short,
// file-name-safe name.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CBase32Compact {
 public:
  virtual ~CBase32Compact() = default;

  // 26 for 16 bytes, -1 for any other count.
  static int GetEncodedLength(int byteCount);

  // Writes ceil(8 * byteCount / 5) characters and no terminating zero.
  static int Encode(char* out, const BYTE* bytes, int byteCount);
};

inline constexpr char kCompactAlphabet[] = "abcdefghijklmnopqrstuvwxyz012345";

// Character of group `index` with the value `value`: groups starting on a byte
// boundary are written upper case when they are letters.
char CompactChar(int index, unsigned value);

// Value of a compact-name character in either case, or -1.
int CompactValue(unsigned ch);

}  // namespace kelo::corelib
