#include "protocols/mike3/protocol_state_mike3.h"

#include "platform/sys/clock.h"

CProtocolStateMike3::CProtocolStateMike3() : m_workingSet(MakeManaged<CWorkingSet>()) {}

CProtocolState* CProtocolStateMike3::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(m_buffer, input);
  if (m_buffer.GetLength() > kMaxReceive) m_buffer.Consume(m_buffer.GetLength() - kMaxReceive);
  Step(output, result);
  return this;
}

void CProtocolStateMike3::Step(VARIANT* output, VARIANT* result) {
  ULONGLONG now = GetTickCount64();
  m_workingSet->Uptime().GetMilliseconds();
  if (m_telegram && now - m_lastActivity > m_timeout) m_telegram = nullptr;
  if (!m_telegram) {
    m_timeout = kStartTimeoutMs;
    m_buffer.Clear();
    m_repeats = 0;
    Begin(new CTelegramOperatingData(m_workingSet), now, 0);
  }
  if (m_telegram->GetStatus() == CTelegram::kRequestDue) {
    if (now < m_pauseUntil) return;
    // Bytes from before the request answer nothing that is asked now.
    m_buffer.Clear();
    m_telegram->SendRequest(output);
    m_lastActivity = now;
    return;
  }
  if (m_telegram->GetStatus() == CTelegram::kAnswerAwaited) {
    CTelegram::Outcome outcome = m_telegram->ParseAnswer(m_buffer, result);
    if (outcome == CTelegram::kCompleted || outcome == CTelegram::kRejected) m_lastActivity = now;
    m_lastRejected = outcome == CTelegram::kRejected;
    if (m_telegram->GetStatus() != CTelegram::kAnswerFinished) return;
  }
  m_telegram->SendAck(output);
  ChooseNext(now);
  m_timeout = kTimeoutMs;
  m_lastActivity = now;
}

void CProtocolStateMike3::Begin(CTelegram* telegram, ULONGLONG now, ULONGLONG pause) {
  m_telegram = telegram;
  m_pauseUntil = now + pause;
}

void CProtocolStateMike3::ChooseNext(ULONGLONG now) {
  const CTelegram& done = *m_telegram;
  WORD kind = done.KindOf();
  if (kind == CTelegram::kInOutStates) m_inOutRead = 1;
  if (m_lastRejected && m_repeats < kMaxRepeats) {
    ++m_repeats;
    m_pauseUntil = now;
    return;
  }
  m_repeats = 0;
  CWorkingSet* ws = m_workingSet;
  switch (kind) {
    case CTelegram::kOperatingData:
      return Begin(new CTelegramOperatingState(ws), now, 0);
    case CTelegram::kOperatingState:
      if (ws->IsProgrammeRunning()) {
        // A round starts with empty stores: a group that never answers stays zero.
        ws->ClearGroups();
        return Begin(new CTelegramInOutStates(ws, 1), now, kPollPauseMs);
      }
      if (m_inOutRead) return Begin(new CTelegramErrorStates(ws), now, 0);
      return Begin(new CTelegramOperatingState(ws), now, kPollPauseMs);
    case CTelegram::kInOutStates: {
      DWORD group = done.GetKind() >> 16;
      if (group == 1) return Begin(new CTelegramInOutStates(ws, 2), now, 0);
      if (group == 2) return Begin(new CTelegramInOutStates(ws, 7), now, 0);
      return Begin(new CTelegramOperatingState(ws), now, 0);
    }
    case CTelegram::kErrorStates:
      return Begin(new CTelegramStatistics(ws), now, 0);
    default:
      m_inOutRead = 0;
      return Begin(new CTelegramOperatingState(ws), now, 0);
  }
}
