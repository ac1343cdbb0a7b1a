#include "protocols/ng/container_telegram.h"

CTelegramNg* CContainerTelegramVector::First() {
  if (m_telegrams.empty()) return nullptr;
  m_cursor = 0;
  return m_telegrams[m_cursor].Get();
}

CTelegramNg* CContainerTelegramVector::Next() {
  if (m_telegrams.empty()) return nullptr;
  m_cursor = (m_cursor + 1) % m_telegrams.size();
  return m_telegrams[m_cursor].Get();
}
