#include "protocols/hawo/result_set_hawo.h"

#include <algorithm>

#include "corelib/variants/com_safe_array_ext.h"

namespace kelo::hawo {

bool CResultSet::HandOver(VARIANT* result) {
  if (result == nullptr || !Prepare() || GetSize() == 0) return false;
  return CComSafeArrayExt::FromBytes(result, GetData(), GetSize());
}

bool CResultSetHawo::Prepare() {
  m_textRecord.clear();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    m_textRecord += m_texts[slot];
    m_textRecord += slot + 1 < kSlotCount ? '\n' : '\r';
  }
  return true;
}

const BYTE* CResultSetHawo::GetData() const {
  return m_mode == ModeBinary ? m_binary.data() : reinterpret_cast<const BYTE*>(m_textRecord.data());
}

ULONG CResultSetHawo::GetSize() const {
  return m_mode == ModeBinary ? static_cast<ULONG>(kBinarySize) : static_cast<ULONG>(m_textRecord.size());
}

void CResultSetHawo::Reset() {
  m_binary.fill(0);
  for (auto& text : m_texts) text.clear();
  m_lastCounter = -1;
  m_currentCounter = -1;
}

void CResultSetHawo::ClearSealingValues() {
  std::fill(m_binary.begin() + FieldBatchCounterUser, m_binary.begin() + FieldMachineType, 0);
  std::fill(m_binary.begin() + FieldTemperature, m_binary.end(), 0);
  for (int slot : {SlotUser, SlotChargeNumber, SlotDateOfExpiry, SlotTime, SlotTemperature, SlotContactPressure,
                   SlotDurationOrVelocity})
    m_texts[slot].clear();
}

void CResultSetHawo::SetText(int slot, std::string_view text) {
  if (slot >= 0 && slot < kSlotCount) m_texts[slot] = text;
}

void CResultSetHawo::PutInt32(size_t at, LONG value) {
  for (int i = 0; i < 4; ++i) m_binary[at + i] = static_cast<BYTE>(static_cast<DWORD>(value) >> (8 * i));
}

void CResultSetHawo::PutInt16(size_t at, SHORT value) {
  m_binary[at] = static_cast<BYTE>(value);
  m_binary[at + 1] = static_cast<BYTE>(static_cast<WORD>(value) >> 8);
}

void CResultSetHawo::PutText(size_t at, size_t size, std::string_view text) {
  size_t n = std::min(text.size(), size - 1);
  std::fill(m_binary.begin() + at, m_binary.begin() + at + size, 0);
  std::copy(text.begin(), text.begin() + n, m_binary.begin() + at);
}

void CResultSetHawo::PutTime(const BYTE bcd[6]) { std::copy(bcd, bcd + 6, m_binary.begin() + FieldTime); }

bool CResultSetHawo::CounterChanged() {
  bool changed = m_lastCounter != -1 && m_currentCounter != m_lastCounter;
  m_lastCounter = m_currentCounter;
  return changed;
}

}  // namespace kelo::hawo
