// CCrc16: a 16-bit check sum over the reflected polynomial 0xA001, started
// at 0xFFFF, without final XOR. Its own per-byte update tests the low bit
// after the shift, an older variant that some devices still check;
// CCrc16ModBus tests it before the shift (CRC-16/MODBUS). The two give
// different values and both stay.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::protocols {

class CCrc16 {
 public:
  CCrc16() = default;
  virtual ~CCrc16() = default;

  virtual void Update(BYTE b);

  void Reset() { value_ = 0xFFFF; }
  // A null data pointer updates nothing (it still resets when asked to).
  void UpdateBlock(const void* data, ULONG length, bool reset);
  WORD GetValue() const { return value_; }

 protected:
  WORD value_ = 0xFFFF;
};

class CCrc16ModBus : public CCrc16 {
 public:
  void Update(BYTE b) override;
};

}  // namespace kelo::protocols
