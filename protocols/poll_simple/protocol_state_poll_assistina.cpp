#include "protocols/poll_simple/protocol_state_poll_assistina.h"

#include "platform/sys/clock.h"

namespace {

constexpr ULONG kHead = 3;  // start, length, command

BYTE CheckOf(BYTE command, const BYTE* payload, ULONG length) {
  BYTE check = command;
  for (ULONG i = 0; i < length; ++i) check ^= payload[i];
  return check;
}

// The length of the frame at the front of input (its head must be there).
ULONG FrameLength(const CBuffer& input) { return input.GetData()[1] + kHead + 1; }

}  // namespace

int CTelegramPollAssistina::GetState(CBuffer& input) const {
  if (!input.HasAtLeast(kHead)) return kTelegramIncomplete;
  const BYTE* p = input.GetData();
  if (p[0] != kStart || p[2] != GetCommand()) return kTelegramError;
  ULONG length = p[1];
  if (input.GetLength() < FrameLength(input)) return kTelegramIncomplete;
  return p[kHead + length] == CheckOf(p[2], p + kHead, length) ? kTelegramComplete : kTelegramError;
}

bool CTelegramPollAssistina::Evaluate(CBuffer& input, CResultNg* result) {
  if (input.HasAtLeast(kHead) && input.GetLength() >= FrameLength(input)) {
    OnAnswer(input);
    if (result != nullptr) {
      result->GetData()->SetByte(kResultKeyAnswerKind, TraceRecord::kKindAnswer);
      // The frame alone: bytes behind it are not part of this answer.
      result->GetData()->SetBytes(kResultKeyAnswer, input.GetData(), FrameLength(input));
    }
  }
  input.Clear();
  return true;
}

COutputNg* CTelegramPollAssistina::GetRequest() {
  CBuffer payload;
  AppendPayload(payload);
  CBuffer frame;
  frame.AppendByte(kStart);
  frame.AppendByte(static_cast<BYTE>(payload.GetLength()));
  frame.AppendByte(GetCommand());
  frame.AppendFrom(payload);
  frame.AppendByte(CheckOf(GetCommand(), payload.GetData(), payload.GetLength()));
  COutputNg* request = CTelegramPollBinary::GetRequest();
  request->SetBytes(frame.GetData(), frame.GetLength());
  return request;
}

BYTE CTelegramPollAssistinaConnect::GetMode() {
  BYTE mode = 0;
  return GetData()->GetByte(kDataKey, &mode) ? mode : 0;
}

void CTelegramPollAssistinaConnect::OnAnswer(const CBuffer& answer) {
  // Without a payload this is the check byte; the dialogue still takes it.
  if (answer.HasAtLeast(kHead + 1)) GetData()->SetByte(kDataKey, answer.GetData()[kHead]);
}

WORD CTelegramPollAssistinaLog::GetIndex() const {
  SHORT index = 0;
  if (m_data && m_data->GetShort(kDataKey, &index)) return static_cast<WORD>(index);
  return 0;
}

void CTelegramPollAssistinaLog::SetIndex(WORD index) { GetData()->SetShort(kDataKey, static_cast<SHORT>(index)); }

void CTelegramPollAssistinaLog::AppendPayload(CBuffer& target) const {
  WORD index = GetIndex();
  target.AppendByte(static_cast<BYTE>(index >> 8));
  target.AppendByte(static_cast<BYTE>(index));
}

void CTelegramPollAssistinaLog::OnAnswer(const CBuffer&) { SetIndex(static_cast<WORD>(GetIndex() + kStep)); }

COutputNg* CTelegramPollAssistinaNop::GetRequest() {
  if (!m_request) m_request = new COutputNgDummy;
  return m_request.Get();
}

CProtocolStatePollAssistina::CProtocolStatePollAssistina()
    : m_connect(new CTelegramPollAssistinaConnect),
      m_appRun(new CTelegramPollAssistinaAppRun),
      m_cycleCounter(new CTelegramPollAssistinaCycleCounter),
      m_version(new CTelegramPollAssistinaVersionInfo),
      m_log(new CTelegramPollAssistinaLog),
      m_idle(new CTelegramPollAssistinaNop) {}

CTelegramNg* CProtocolStatePollAssistina::NextTelegram(int reason) {
  CTelegramNg* current = GetTelegram();
  CTelegramNg* ready = m_lineActive ? static_cast<CTelegramNg*>(m_connect.Get()) : m_idle.Get();
  switch (reason) {
    case kReasonStart: return ready;
    case kReasonAnswered:
      if (current == m_connect.Get())
        return m_connect->GetMode() == CTelegramPollAssistinaConnect::kModeLogs ? m_cycleCounter.Get()
                                                                                 : m_appRun.Get();
      if (current == m_appRun.Get()) return m_connect.Get();
      if (current == m_cycleCounter.Get()) return m_version.Get();
      if (current == m_version.Get()) return m_log.Get();
      if (current == m_log.Get()) {
        if (m_log->GetIndex() < CTelegramPollAssistinaLog::kEnd) return m_log.Get();
        m_log->SetIndex(0);
        m_lineActive = false;
        return m_idle.Get();
      }
      return nullptr;
    case kReasonTimeout: return current;
    case kReasonError: return current == m_idle.Get() ? ready : m_connect.Get();
    default: return current;
  }
}

void CProtocolStatePollAssistina::OnControlLine(bool active) {
  if (m_result) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const BYTE record[8] = {static_cast<BYTE>(active ? 1 : 0), static_cast<BYTE>(now.wDay),
                            static_cast<BYTE>(now.wMonth),     static_cast<BYTE>(now.wYear),
                            static_cast<BYTE>(now.wYear >> 8), static_cast<BYTE>(now.wHour),
                            static_cast<BYTE>(now.wMinute),    static_cast<BYTE>(now.wSecond)};
    CDataNg* data = m_result->GetData();
    data->SetByte(kResultKeyRequestKind, TraceRecord::kKindRequest);
    data->SetBytes(kResultKeyRequest, record, sizeof record);
  }
  m_lineActive = active;
}
