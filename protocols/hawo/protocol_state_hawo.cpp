#include "protocols/hawo/protocol_state_hawo.h"

#include "platform/sys/clock.h"

using namespace kelo::hawo;

CProtocolStateHawo::CProtocolStateHawo(LONG record_mode)
    : m_results(new CResultSetHawo(record_mode)), m_recordMode(record_mode) {}

CProtocolState* CProtocolStateHawo::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(m_receive, input);
  if (m_receive.GetLength() > kMaxReceive) m_receive.Clear();
  Step(output, result);
  return this;
}

void CProtocolStateHawo::Step(VARIANT* output, VARIANT* result) {
  ULONGLONG now = GetTickCount64();
  if (now - m_lastActivity > m_answerTimeout) OnAnswerTimeout(result);
  if (!m_telegram) {
    m_receive.Clear();
    SetTelegram(KindMachineType);
    m_machineType = -1;
    m_results->Reset();
  }
  switch (m_telegram->GetStatus()) {
    case StatusRequestDue:
      if (now >= m_notBefore) {
        m_telegram->SendRequest(output);
        m_receive.Clear();
        m_lastActivity = now;
      }
      break;
    case StatusAnswerAwaited:
    case StatusEmpty:
      OnAnswer(result);
      break;
    default:
      break;
  }
}

// A sealing whose date of expiry is not answered is complete without it;
// every other silence starts the dialogue over.
void CProtocolStateHawo::OnAnswerTimeout(VARIANT* result) {
  if (m_telegram && m_telegram->GetKind() == KindDateOfExpiry) {
    m_receive.Clear();
    m_lastActivity = GetTickCount64();
    SetSendDelay(kPollDelayMs);
    SetTelegram(KindBatchCounterMachine);
    m_results->HandOver(result);
  } else {
    m_telegram = nullptr;
  }
}

void CProtocolStateHawo::OnAnswer(VARIANT* result) {
  int status = m_telegram->ParseAnswer(m_receive.GetData(), m_receive.GetLength(), *m_results);
  if (status == StatusAnswerAwaited) return;
  m_receive.Clear();
  m_lastActivity = GetTickCount64();
  switch (status) {
    case kValueTaken:
      if (m_telegram->GetKind() == KindMachineType) m_machineType = m_results->GetMachineType();
      if (ChooseNext()) m_results->HandOver(result);
      break;
    case StatusRefused:
      m_telegram->SetStatus(StatusRequestDue);
      SetSendDelay(m_telegram->GetKind() == KindMachineType ? kMachineTypeRetryMs : kRetryMs);
      break;
    default:
      // An empty value: the telegram waits, with a fresh time-out, for
      // another answer.
      m_telegram->SetStatus(StatusAnswerAwaited);
      break;
  }
}

bool CProtocolStateHawo::ChooseNext() {
  bool type46 = m_machineType == 4 || m_machineType == 6;
  bool type79 = m_machineType == 7 || m_machineType == 9;
  switch (m_telegram->GetKind()) {
    case KindMachineType:
      SetTelegram(KindMachineNumber);
      return false;
    case KindMachineNumber:
      SetTelegram(KindBatchCounterMachine);
      return false;
    case KindBatchCounterMachine:
      SetSendDelay(kPollDelayMs);
      if (m_results->CounterChanged()) {
        m_results->ClearSealingValues();
        SetTelegram(KindTemperature);
      } else {
        SetTelegram(type79 ? KindOk : KindBatchCounterMachine);
      }
      return false;
    case KindTemperature:
      SetTelegram(KindContactPressure);
      return false;
    case KindContactPressure:
      SetTelegram(KindDurationOrVelocity);
      return false;
    case KindDurationOrVelocity:
      SetTelegram(KindTime);
      return false;
    case KindTime:
      SetTelegram(type46 ? KindBatchCounterUser : KindUser);
      return false;
    case KindUser:
      SetTelegram(KindBatchCounterUser);
      return false;
    case KindBatchCounterUser:
      if (type46 || type79) {
        SetSendDelay(kPollDelayMs);
        SetTelegram(type46 ? KindBatchCounterMachine : KindOk);
        return true;
      }
      SetTelegram(KindChargeNumber);
      return false;
    case KindChargeNumber:
      SetTelegram(KindDateOfExpiry);
      return false;
    case KindDateOfExpiry:
      SetSendDelay(kPollDelayMs);
      SetTelegram(KindBatchCounterMachine);
      return true;
    case KindOk:
    default:
      SetTelegram(KindBatchCounterMachine);
      return false;
  }
}

void CProtocolStateHawo::SetTelegram(int kind) {
  m_telegram = CreateTelegram(kind, m_machineType);
  m_answerTimeout = kind == KindOk ? kOkTimeoutMs : kAnswerTimeoutMs;
}
