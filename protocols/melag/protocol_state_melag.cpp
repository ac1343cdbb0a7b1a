#include "protocols/melag/protocol_state_melag.h"

#include <algorithm>
#include <vector>

#include "corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

using namespace kelo::melag;

CProtocolStateMelag::CProtocolStateMelag()
    : m_stateTick(GetTickCount64()),
      m_connect(new CTelegramConnect),
      m_ping(new CTelegramPing),
      m_sealCheck(new CTelegramSealCheck) {}

CProtocolState* CProtocolStateMelag::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  CBuffer chunk;
  if (AppendInputBytes(chunk, input) && m_receive.GetLength() < kMaxReceive) {
    m_receive.Append(chunk.GetData(), std::min(chunk.GetLength(), kMaxReceive - m_receive.GetLength()));
  }
  Step(output, result);
  return this;
}

void CProtocolStateMelag::Step(VARIANT* output, VARIANT* result) {
  if (GetTickCount64() - m_stateTick > kAnswerTimeoutMs) SetState(StateNotConnected);
  if (m_state == StateNotConnected) {
    m_receive.Clear();
    if (SendRequest(*m_connect, output)) SetState(StateRequestOut);
    return;
  }
  if (m_state != StateRequestOut) return;

  if (m_connect->MatchAnswer(m_receive)) {
    m_protocol = CTelegramProtocol::ForVersion(CTelegramConnect::GetVersion(m_receive));
    m_connect->PassOn(m_receive, result);
    SetState(StateRequestOut);
    m_receive.Clear();
    return;
  }
  for (CTelegram* telegram : {m_ping.Get(), m_protocol.Get(), m_sealCheck.Get()}) {
    if (telegram == nullptr || !telegram->MatchAnswer(m_receive)) continue;
    telegram->PassOn(m_receive, result);
    m_receive.Clear();
    if (SendRequest(*telegram, output)) SetState(StateRequestOut);
    return;
  }
}

bool CProtocolStateMelag::SendRequest(const CTelegram& telegram, VARIANT* output) {
  WORD size = telegram.GetRequestSize();
  if (size == 0 || output == nullptr) return false;
  std::vector<BYTE> request(size);
  if (!telegram.BuildRequest(request.data())) return false;
  return CComSafeArrayExt::FromBytes(output, request.data(), size);
}

void CProtocolStateMelag::SetState(DWORD state) {
  m_state = state;
  m_stateTick = GetTickCount64();
}
