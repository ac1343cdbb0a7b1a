#include "protocols/heraeus/protocol_state_ext.h"

#include "platform/sys/clock.h"

namespace kelo::heraeus {

CProtocolState* CProtocolStateExt::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(m_buffer, input);
  Step(output, result);
  return this;
}

void CProtocolStateExt::Step(VARIANT* output, VARIANT* result) {
  if (!m_buffer.IsEmpty()) ParseAnswer(result);
  ULONGLONG now = GetTickCount64();
  if (!m_paused || now >= m_pauseUntil) {
    m_paused = false;
    // Counted from the previous call of any kind: a controller that answers
    // every request at once leaves no call inside a pause, and its rounds
    // must not start over for that.
    if (m_called && now - m_lastCall > kSilenceMs) {
      if (m_timeouts < kMaxTimeoutCount) ++m_timeouts;
      if (m_timeouts > kReportAfterTimeouts) ReportCode(-1, result);
      Restart();
    }
    SendRequest(output);
  }
  m_lastCall = now;
  m_called = true;
}

void CProtocolStateExt::ReportCode(LONG, VARIANT*) {}

void CProtocolStateExt::SetPause(ULONGLONG ms) {
  m_pauseUntil = GetTickCount64() + ms;
  m_paused = true;
}

}  // namespace kelo::heraeus
