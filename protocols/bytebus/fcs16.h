// CFcs16: the 16-bit HDLC frame check sequence (CRC-16/X-25: reflected
// polynomial 0x8408, register preset to 0xFFFF, value complemented).
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::bytebus {

class CFcs16 {
 public:
  CFcs16() { Reset(); }
  virtual ~CFcs16() = default;

  void Reset() { register_ = 0xFFFF; }
  void Update(BYTE value);
  void UpdateBlock(const BYTE* bytes, ULONG count, bool reset);
  WORD GetValue() const { return static_cast<WORD>(~register_); }

 private:
  WORD register_ = 0xFFFF;
};

}  // namespace kelo::bytebus
