#include "protocols/euronda/protocol_state_euronda.h"

#include <algorithm>
#include <vector>

#include "corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

using namespace kelo::euronda;

namespace {
// Sensor asked by each step after the machine; sensor 4 is never asked.
constexpr WORD kSensorOfStep[] = {0, 0, 1, 2, 3, 5};
}  // namespace

CProtocolStateEuronda::CProtocolStateEuronda() : m_stateTick(GetTickCount64()) { m_record.Clear(); }

CProtocolState* CProtocolStateEuronda::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  CBuffer chunk;
  // Nothing beyond the longest answer is kept: it would complete any answer anyway.
  if (AppendInputBytes(chunk, input) && m_receive.GetLength() < kMaxAnswerSize) {
    m_receive.Append(chunk.GetData(), std::min(chunk.GetLength(), kMaxAnswerSize - m_receive.GetLength()));
  }
  Step(output, result);
  return this;
}

void CProtocolStateEuronda::Step(VARIANT* output, VARIANT* result) {
  // Read on every call, so the up-time sees each wrap of the 32-bit tick.
  m_uptime.GetMilliseconds();
  ULONGLONG now = GetTickCount64();
  if (now <= m_pauseUntil) {
    m_stateTick = now;
    return;
  }
  if (now - m_stateTick > kAnswerTimeoutMs) SetState(StateReady);

  if (m_state == StateReady || m_state == StateAnswered) {
    if (m_stepIndex == 0) m_record.Clear();
    m_receive.Clear();
    if (m_stepIndex >= kFinishStep) {
      FinishRecord(result);
      m_pauseUntil = now + kRestMs;
      m_stepIndex = 0;
      return;
    }
    CManagedObjectPtr<CTelegram> telegram = CreateTelegram(m_stepIndex);
    if (telegram && SendRequest(*telegram, output)) {
      m_telegram = telegram;
      SetState(StateRequestOut);
    }
    return;
  }

  if (m_state != StateRequestOut || !m_telegram) return;
  const BYTE* bytes = m_receive.GetData();
  ULONG size = m_receive.GetLength();
  if (!CTelegram::IsAnswerComplete(bytes, size)) return;
  // A wrong frame, address or CRC counts as an unusable answer: nothing of it reaches the record.
  if (m_telegram->CheckAnswer(bytes, size) && m_telegram->ParseAnswer(bytes, size, m_record)) ++m_stepIndex;
  SetState(StateAnswered);
  m_receive.Clear();
}

CTelegram* CProtocolStateEuronda::CreateTelegram(WORD step) const {
  if (step == 0) return new CTelegramReadMachine(m_address);
  if (step < kFinishStep) return new CTelegramReadSensors(m_address, kSensorOfStep[step]);
  return nullptr;
}

bool CProtocolStateEuronda::SendRequest(const CTelegram& telegram, VARIANT* output) {
  WORD size = telegram.GetRequestSize();
  if (size == 0 || output == nullptr) return false;
  std::vector<char> request(size);
  if (!telegram.BuildRequest(request.data())) return false;
  return CComSafeArrayExt::FromBytes(output, request.data(), size);
}

void CProtocolStateEuronda::FinishRecord(VARIANT* result) {
  m_record.Finish(m_uptime.GetHundredths());
  if (result != nullptr) CComSafeArrayExt::FromBytes(result, m_record.GetData(), kRecordSize);
}

void CProtocolStateEuronda::SetState(DWORD state) {
  m_state = state;
  m_stateTick = GetTickCount64();
}
