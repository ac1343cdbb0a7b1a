#include "protocols/ng/crc16.h"

namespace kelo::protocols {

namespace {
constexpr WORD kPolynomial = 0xA001;
}

void CCrc16::Update(BYTE b) {
  value_ ^= b;
  for (int i = 0; i < 8; ++i) {
    value_ >>= 1;
    if (value_ & 1) value_ ^= kPolynomial;
  }
}

void CCrc16ModBus::Update(BYTE b) {
  value_ ^= b;
  for (int i = 0; i < 8; ++i) value_ = (value_ & 1) ? static_cast<WORD>((value_ >> 1) ^ kPolynomial) : value_ >> 1;
}

void CCrc16::UpdateBlock(const void* data, ULONG length, bool reset) {
  if (reset) Reset();
  if (data == nullptr) return;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  for (ULONG i = 0; i < length; ++i) Update(bytes[i]);
}

}  // namespace kelo::protocols
