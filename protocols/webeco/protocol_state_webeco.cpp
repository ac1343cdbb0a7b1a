#include "protocols/webeco/protocol_state_webeco.h"

#include "corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

using kelo::webeco::CTelegram;
using kelo::webeco::CTelegramRead;
using kelo::webeco::CTelegramReadFlags;
using kelo::webeco::CTelegramReadRegisters;

CProtocolState* CProtocolStateWebeco::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(m_receive, input);
  if (m_receive.GetLength() > kMaxReceive) m_receive.Clear();
  Step(output, result);
  return this;
}

void CProtocolStateWebeco::Step(VARIANT* output, VARIANT* result) {
  ULONGLONG now = GetTickCount64();
  if (now < m_pauseUntil) {
    m_stateTick = now;
    return;
  }
  if (now - m_stateTick > kAnswerTimeoutMs) m_state = StateIdle;
  if (m_state == StateIdle || m_state == StateReady) {
    if (m_step == 0) ClearRecord();
    m_receive.Clear();
    if (m_step < kFinishStep) {
      SendStep(kSequence[m_step], output);
    } else {
      FinishRecord(result);
      m_pauseUntil = now + kPauseMs;
      m_step = 0;
    }
    return;
  }
  if (m_state == StateRequestOut && !m_receive.IsEmpty() && m_telegram &&
      m_receive.HasAtLeast(m_telegram->GetAnswerSize()))
    TakeAnswer();
}

void CProtocolStateWebeco::SendStep(const PollStep& step, VARIANT* output) {
  CManagedObjectPtr<CTelegramRead> telegram;
  if (step.flag)
    telegram = new CTelegramReadFlags(kStationAddress);
  else
    telegram = new CTelegramReadRegisters(kStationAddress);
  telegram->AddAddress(step.address);
  if (BYTE* entry = CurrentEntry(step.flag)) {
    entry[0] = static_cast<BYTE>(step.address);
    entry[1] = static_cast<BYTE>(step.address >> 8);
  }
  if (SendRequest(*telegram, output)) {
    m_telegram = telegram.Get();
    SetState(StateRequestOut);
  }
}

void CProtocolStateWebeco::TakeAnswer() {
  const BYTE* answer = m_receive.GetData();
  if (m_telegram->IsAnswerValid(answer, m_receive.GetLength())) {
    bool flag = m_telegram->GetFunctionCode() == CTelegramReadFlags::kFunctionCode;
    if (BYTE* entry = CurrentEntry(flag)) {
      if (flag)
        entry[2] = answer[0];
      else
        for (int i = 0; i < 4; ++i) entry[2 + i] = answer[i];
      size_t at = flag ? kFlagCountAt : kRegisterCountAt;
      PutWord(at, static_cast<WORD>(Count(at) + 1));
    }
    ++m_step;
  }
  SetState(StateReady);
  m_receive.Clear();
}

bool CProtocolStateWebeco::SendRequest(const CTelegram& telegram, VARIANT* output) {
  CBuffer request;
  if (output == nullptr || !telegram.BuildRequest(request)) return false;
  return CComSafeArrayExt::FromBytes(output, request.GetData(), request.GetLength());
}

void CProtocolStateWebeco::FinishRecord(VARIANT* result) {
  ULONGLONG uptime = m_uptime.GetHundredths();
  for (int i = 0; i < 8; ++i) m_record[5 + i] = static_cast<BYTE>(uptime >> (8 * i));
  BYTE sum = 0;
  for (size_t i = 0; i + 1 < kRecordSize; ++i) sum = static_cast<BYTE>(sum + m_record[i]);
  m_record[kRecordSize - 1] = sum;
  if (result != nullptr) CComSafeArrayExt::FromBytes(result, m_record.data(), kRecordSize);
}

void CProtocolStateWebeco::ClearRecord() {
  m_record.fill(0);
  PutWord(0, 0xFEED);
  PutWord(2, kRecordSize);
  m_record[4] = 1;
}

BYTE* CProtocolStateWebeco::CurrentEntry(bool flag) {
  if (flag) {
    WORD k = Count(kFlagCountAt);
    return k < kFlagEntries ? &m_record[kFlagEntriesAt + k * kFlagEntrySize] : nullptr;
  }
  WORD m = Count(kRegisterCountAt);
  return m < kRegisterEntries ? &m_record[kRegisterEntriesAt + m * kRegisterEntrySize] : nullptr;
}

void CProtocolStateWebeco::PutWord(size_t at, WORD value) {
  m_record[at] = static_cast<BYTE>(value);
  m_record[at + 1] = static_cast<BYTE>(value >> 8);
}

void CProtocolStateWebeco::SetState(DWORD state) {
  m_state = state;
  m_stateTick = GetTickCount64();
}
