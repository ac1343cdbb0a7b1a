#include "protocols/ng/protocol_state_ng.h"

#include "corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"

CProtocolState* CProtocolStateNg::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  ULONG before = m_input.GetLength();
  if (AppendInputBytes(m_input, input)) {
    if (m_timeControl) m_timeControl->Mark(kMarkReceived);
    if (m_dump) m_dump->Trace(m_input.GetData() + before, m_input.GetLength() - before, kDumpInput);
    if (m_input.GetLength() > GetMaxInput()) {
      TraceText("Input dropped: no telegram took it");
      m_input.Clear();
    }
  }
  Step(output, result);
  return this;
}

void CProtocolStateNg::Reset() {
  m_result = CreateResult();
  m_timeControl = CreateTimeControl();
}

void CProtocolStateNg::Step(VARIANT* output, VARIANT* result) {
  if (!m_telegram) SetTelegram(NextTelegram(kReasonStart));
  OnStep();
  SendRequest(output);
  DeliverResult(result);
}

void CProtocolStateNg::OnStep() {
  if (!m_telegram || m_phase != kPhaseReceive) return;
  // The telegram stays held while the family may replace it.
  CManagedObjectPtr<CTelegramNg> telegram = m_telegram;
  switch (telegram->GetState(m_input)) {
    case kTelegramIncomplete:
      if (CheckTimeout(kTimeoutAnswer)) SetTelegram(NextTelegram(kReasonTimeout));
      break;
    case kTelegramComplete:
      telegram->Evaluate(m_input, m_result.Get());
      SetTelegram(NextTelegram(kReasonAnswered));
      break;
    case kTelegramError:
      if (!KeepInputOnError()) m_input.Clear();
      SetTelegram(NextTelegram(kReasonError));
      break;
    default:
      SetTelegram(NextTelegram(kReasonStart));
      break;
  }
}

void CProtocolStateNg::SetTelegram(CTelegramNg* telegram) {
  if (telegram == nullptr) return;
  m_newTelegram = telegram != m_telegram.Get();
  TraceText(CString("New Telegram: ") + telegram->GetName());
  m_telegram = telegram;
  m_phase = kPhaseSend;
}

void CProtocolStateNg::SendRequest(VARIANT* output) {
  if (!m_telegram || m_phase != kPhaseSend || output == nullptr) return;
  if (!CheckTimeout(kTimeoutPacing) && !(m_sendNewAtOnce && m_newTelegram)) return;
  m_newTelegram = false;
  COutputNg* request = m_telegram->GetRequest();
  if (request == nullptr || !request->GetBytes(output)) return;
  DropInputBeforeRequest(*output);
  if (m_timeControl) m_timeControl->Mark(kMarkRequest);
  m_phase = kPhaseReceive;
  if (m_dump) m_dump->TraceVariant(*output, kDumpOutput);
}

void CProtocolStateNg::DropInputBeforeRequest(const VARIANT& sent) {
  // Bytes from before a request cannot be its answer (a late answer to the
  // previous one, line noise); left in place they would spoil it. A request
  // that writes nothing asks the device nothing: what it already sent is
  // what such a telegram waits for.
  if (CComSafeArrayExt::GetByteCount(sent) > 0) m_input.Clear();
}

void CProtocolStateNg::DeliverResult(VARIANT* result) {
  if (!m_result || result == nullptr || !m_result->IsValid() || !m_result->GetResult(result)) return;
  if (m_timeControl) m_timeControl->Mark(kMarkResult);
  if (m_dump) m_dump->TraceVariant(*result, kDumpResult);
}

bool CProtocolStateNg::CheckTimeout(int kind) {
  bool over = OnTimeout(kind);
  if (over && m_dump) {
    TraceText(CString("Timeout: ") + TelegramName());
    if (m_timeControl) m_timeControl->Report(m_dump.Get());
  }
  return over;
}

bool CProtocolStateNg::OnTimeout(int kind) {
  if (!m_timeControl) return false;
  if (kind == kTimeoutPacing) return true;
  if (kind == kTimeoutAnswer) return m_timeControl->IsElapsed(kMarkRequest, 5000);
  return false;
}

void CProtocolStateNg::TraceText(const CString& text) {
  if (m_dump) m_dump->TraceText(text);
}

CString CProtocolStateNg::TelegramName() const { return m_telegram ? m_telegram->GetName() : CString("Null"); }

bool NgTiming::IsOver(CTimeControlNg* control, int kind) const {
  if (control == nullptr) return false;
  if (kind == kTimeoutPacing) return control->IsElapsed(pacingIndex, pacingPeriod);
  if (kind == kTimeoutAnswer) return control->IsElapsed(answerIndex, answerTimeout);
  return false;
}

namespace {
CString PhaseName(int phase) {
  if (phase == kPhaseReceive) return "Receive";
  if (phase == kPhaseSend) return "Send";
  CString name;
  name.Format("Unknown: %lu", static_cast<unsigned long>(phase));
  return name;
}

CString KindName(int kind) {
  if (kind == kTimeoutPacing) return "Send";
  if (kind == kTimeoutAnswer) return "Receive";
  CString name;
  name.Format("Unknown: %lu", static_cast<unsigned long>(kind));
  return name;
}
}  // namespace

void CProtocolStateFx::SetPhase(int phase) {
  if (phase != m_phase) TraceText(CString("New State - Old: ") + PhaseName(m_phase) + ", New: " + PhaseName(phase));
  m_phase = phase;
}

void CProtocolStateFx::SetTelegramFx(CTelegramNg* telegram) {
  if (telegram == nullptr) return;
  m_newTelegram = telegram != m_telegram.Get();
  TraceText(CString("New Telegram: ") + telegram->GetName());
  m_telegram = telegram;
  SetPhase(kPhaseSend);
}

bool CProtocolStateFx::CheckTimeoutFx(int kind) {
  bool over = OnTimeout(kind);
  if (over && m_dump) {
    TraceText(CString("Timeout: ") + KindName(kind) + " - " + TelegramName());
    if (m_timeControl) m_timeControl->Report(m_dump.Get());
  }
  return over;
}

void CProtocolStateFx::OnStep() {
  if (!m_telegram || m_phase != kPhaseReceive) return;
  CManagedObjectPtr<CTelegramNg> telegram = m_telegram;
  switch (telegram->GetState(m_input)) {
    case kTelegramIncomplete:
      if (CheckTimeoutFx(kTimeoutAnswer)) SetTelegramFx(NextTelegram(kReasonTimeout));
      break;
    case kTelegramComplete:
      telegram->Evaluate(m_input, m_result.Get());
      SetTelegramFx(NextTelegram(kReasonAnswered));
      break;
    case kTelegramError:
      if (!KeepInputOnError()) m_input.Clear();
      SetTelegramFx(NextTelegram(kReasonError));
      break;
    default:
      SetTelegramFx(NextTelegram(kReasonStart));
      break;
  }
}

void CProtocolStateFx::SendRequest(VARIANT* output) {
  if (!m_telegram || m_phase != kPhaseSend || output == nullptr) return;
  if (!CheckTimeoutFx(kTimeoutPacing) && !(m_sendNewAtOnce && m_newTelegram)) return;
  m_newTelegram = false;
  COutputNg* request = m_telegram->GetRequest();
  if (request == nullptr || !request->GetBytes(output)) return;
  DropInputBeforeRequest(*output);
  if (m_dump) m_dump->TraceVariant(*output, kDumpOutput);
  if (m_timeControl) {
    m_timeControl->Mark(kMarkRequest);
    m_timeControl->Mark(kMarkReceived);
  }
  SetPhase(kPhaseReceive);
}

bool CProtocolStateFx::OnTimeout(int kind) {
  if (!m_timeControl) return false;
  if (kind == kTimeoutPacing) return m_timeControl->IsPeriodOver(kMarkRequest);
  if (kind == kTimeoutAnswer) return m_timeControl->IsPeriodOver(kMarkReceived);
  return false;
}
