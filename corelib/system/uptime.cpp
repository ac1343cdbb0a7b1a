#include "corelib/system/uptime.h"

#include "platform/sys/clock.h"

void CUptime::Refresh() {
  if (m_frozen) return;
  DWORD now = GetTickCount();
  if (now < m_lastTick) ++m_wraps;
  m_lastTick = now;
}

ULONGLONG CUptime::GetMilliseconds() {
  Refresh();
  return Value();
}

void CUptime::Freeze(ULONGLONG milliseconds) {
  m_frozen = true;
  m_lastTick = static_cast<DWORD>(milliseconds);
  m_wraps = static_cast<DWORD>(milliseconds >> 32);
}

void CUptime::Advance(ULONGLONG milliseconds) {
  if (m_frozen) Freeze(Value() + milliseconds);
}
