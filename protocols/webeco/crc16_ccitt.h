// CCrc16Ccitt: CRC-16/XMODEM (polynomial 0x1021, initial value 0, most
// significant bit first, no final XOR), byte-wise through a table that is
// built once per process.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::webeco {

class CCrc16Ccitt {
 public:
  static WORD Compute(const BYTE* data, ULONG length);
};

}  // namespace kelo::webeco
