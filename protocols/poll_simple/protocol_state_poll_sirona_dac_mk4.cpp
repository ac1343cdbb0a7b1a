#include "protocols/poll_simple/protocol_state_poll_sirona_dac_mk4.h"

#include "platform/atl/ccomvariant.h"
#include "platform/sys/clock.h"

namespace {

LONGLONG NowSeconds() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return kelo::sys::FileTimeToUnixSeconds(static_cast<std::int64_t>(ticks));
}

// 1 January 2000, 00:00:00: long enough ago that every subscription is due.
constexpr LONGLONG kNeverSubscribed = 946684800;

constexpr BYTE kAnswerMark = 0x01;  // second byte of a device's answer frame

}  // namespace

int CTelegramPollSironaDacMk4::GetState(CBuffer& input) const {
  if (!input.HasAtLeast(kFrame)) return kTelegramIncomplete;
  OnFrame(input.GetData());
  return kTelegramComplete;
}

bool CTelegramPollSironaDacMk4::Evaluate(CBuffer& input, CResultNg* result) {
  ULONG whole = input.GetLength() / kFrame * kFrame;
  if (result != nullptr && whole > 0) result->GetData()->SetBytes(kResultKeyAnswer, input.GetData(), whole);
  input.Consume(whole);
  return true;
}

COutputNg* CTelegramPollSironaDacMk4::GetRequest() {
  CBuffer frame;
  frame.AppendByte(m_first);
  frame.AppendByte(m_second);
  AppendPayload(frame);
  while (frame.GetLength() < kFrame) frame.AppendByte(0);
  COutputNg* request = CTelegramPollBinary::GetRequest();
  request->SetBytes(frame.GetData(), frame.GetLength());
  return request;
}

void CTelegramPollSironaDacMk4ProtocolVersion::AppendPayload(CBuffer& target) const {
  target.AppendByte(0x01);
  target.AppendByte(0x00);
}

void CTelegramPollSironaDacMk4ProtocolVersion::OnFrame(const BYTE* frame) const {
  if (frame[0] == 0xFF && frame[1] == kAnswerMark) m_version = frame[4];
}

CTelegramPollSironaDacMk4Subscription::CTelegramPollSironaDacMk4Subscription(BYTE id)
    : CTelegramPollSironaDacMk4(0x00, 0x00), m_id(id), m_subscribed(kNeverSubscribed) {}

void CTelegramPollSironaDacMk4Subscription::AppendPayload(CBuffer& target) const {
  const BYTE payload[] = {m_id, 0x00, 0x01, m_id, static_cast<BYTE>(m_parameter), static_cast<BYTE>(m_parameter >> 8),
                          0x01};
  target.Append(payload, sizeof payload);
}

COutputNg* CTelegramPollSironaDacMk4Subscription::GetRequest() {
  m_subscribed = NowSeconds();
  return CTelegramPollSironaDacMk4::GetRequest();
}

bool CTelegramPollSironaDacMk4Subscription::IsDue() const { return NowSeconds() - m_subscribed >= kRenewSeconds; }

void CTelegramPollSironaDacMk4Subscription::OnFrame(const BYTE* frame) const {
  if (frame[0] == 0x00 && frame[1] == kAnswerMark) m_subscribed = NowSeconds();
}

CProtocolStatePollSironaDacMk4::CProtocolStatePollSironaDacMk4()
    : m_version(new CTelegramPollSironaDacMk4ProtocolVersion),
      m_information(new CTelegramPollSironaDacMk4SubscriptionMachineInformation),
      m_history1(new CTelegramPollSironaDacMk4SubscriptionMachineHistory01),
      m_history2(new CTelegramPollSironaDacMk4SubscriptionMachineHistory02),
      m_status(new CTelegramPollSironaDacMk4SubscriptionMachineStatus) {
  SetPacingPeriod(20000);
  SetPacingIndex(kMarkRequest);
  SetAnswerTimeout(1000);
  SetAnswerIndex(kMarkReceived);
  SetSendNewAtOnce(true);
}

CTelegramNg* CProtocolStatePollSironaDacMk4::NextTelegram(int reason) {
  switch (reason) {
    case kReasonTimeout:
      // What the silence leaves is a frame the device never finished; kept,
      // it would shift every frame after it.
      m_input.Clear();
      return m_version.Get();
    case kReasonStart:
    case kReasonError: return m_version.Get();
    case kReasonAnswered:
      if (GetTelegram() == m_version.Get()) return m_information.Get();
      if (m_history1->IsDue()) return m_history1.Get();
      if (m_version->GetVersion() >= 3 && m_history2->IsDue()) return m_history2.Get();
      if (m_status->IsDue()) return m_status.Get();
      return nullptr;
    default: return GetTelegram();
  }
}

CProtocolState* CProtocolStatePollSironaDacMk4::OnControl(VARIANT* hint, VARIANT* in, VARIANT*) {
  CComVariant h;
  if (hint == nullptr || FAILED(h.ChangeType(VT_I4, hint)) || h.lVal != kHintParameter) return this;
  CComVariant value;
  m_parameter = in != nullptr && SUCCEEDED(value.ChangeType(VT_UI2, in)) ? value.uiVal : 0;
  for (CTelegramPollSironaDacMk4Subscription* s : {m_information.Get(), m_history1.Get(), m_history2.Get(), m_status.Get()})
    s->SetParameter(m_parameter);
  return this;
}

void CProtocolStatePollSironaDacMk4::SendRequest(VARIANT* output) {
  CBuffer pushed;
  pushed.AppendFrom(m_input);
  CProtocolStateNgExt::SendRequest(output);
  if (m_input.IsEmpty() && !pushed.IsEmpty()) m_input.AppendFrom(pushed);
}
