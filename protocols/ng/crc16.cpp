#include "protocols/ng/crc16.h"

namespace {
constexpr WORD kPolynomial = 0xA001;
}

void CCrc16::Update(BYTE b) {
  m_value ^= b;
  for (int i = 0; i < 8; ++i) {
    m_value >>= 1;
    if (m_value & 1) m_value ^= kPolynomial;
  }
}

void CCrc16ModBus::Update(BYTE b) {
  m_value ^= b;
  for (int i = 0; i < 8; ++i) m_value = (m_value & 1) ? static_cast<WORD>((m_value >> 1) ^ kPolynomial) : m_value >> 1;
}

void CCrc16::UpdateBlock(const void* data, ULONG length, bool reset) {
  if (reset) Reset();
  if (data == nullptr) return;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  for (ULONG i = 0; i < length; ++i) Update(bytes[i]);
}
