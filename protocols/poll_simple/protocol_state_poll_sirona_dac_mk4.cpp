#include "protocols/poll_simple/protocol_state_poll_sirona_dac_mk4.h"

#include "platform/atl/ccomvariant.h"
#include "platform/sys/clock.h"

namespace kelo::poll_simple {

using kelo::protocols::CBuffer;
using kelo::protocols::COutputNg;
using kelo::protocols::CProtocolState;
using kelo::protocols::CProtocolStateNgExt;
using kelo::protocols::CResultNg;
using kelo::protocols::CTelegramNg;
using kelo::protocols::CTelegramPollBinary;
using kelo::protocols::kMarkReceived;
using kelo::protocols::kMarkRequest;
using kelo::protocols::kReasonAnswered;
using kelo::protocols::kReasonError;
using kelo::protocols::kReasonStart;
using kelo::protocols::kReasonTimeout;
using kelo::protocols::kResultKeyAnswer;
using kelo::protocols::kTelegramComplete;
using kelo::protocols::kTelegramIncomplete;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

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
  frame.AppendByte(first_);
  frame.AppendByte(second_);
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
  if (frame[0] == 0xFF && frame[1] == kAnswerMark) version_ = frame[4];
}

CTelegramPollSironaDacMk4Subscription::CTelegramPollSironaDacMk4Subscription(BYTE id)
    : CTelegramPollSironaDacMk4(0x00, 0x00), id_(id), subscribed_(kNeverSubscribed) {}

void CTelegramPollSironaDacMk4Subscription::AppendPayload(CBuffer& target) const {
  const BYTE payload[] = {id_, 0x00, 0x01, id_, static_cast<BYTE>(parameter_), static_cast<BYTE>(parameter_ >> 8),
                          0x01};
  target.Append(payload, sizeof payload);
}

COutputNg* CTelegramPollSironaDacMk4Subscription::GetRequest() {
  subscribed_ = NowSeconds();
  return CTelegramPollSironaDacMk4::GetRequest();
}

bool CTelegramPollSironaDacMk4Subscription::IsDue() const { return NowSeconds() - subscribed_ >= kRenewSeconds; }

void CTelegramPollSironaDacMk4Subscription::OnFrame(const BYTE* frame) const {
  if (frame[0] == 0x00 && frame[1] == kAnswerMark) subscribed_ = NowSeconds();
}

CProtocolStatePollSironaDacMk4::CProtocolStatePollSironaDacMk4()
    : version_(MakeManaged<CTelegramPollSironaDacMk4ProtocolVersion>()),
      information_(MakeManaged<CTelegramPollSironaDacMk4SubscriptionMachineInformation>()),
      history1_(MakeManaged<CTelegramPollSironaDacMk4SubscriptionMachineHistory01>()),
      history2_(MakeManaged<CTelegramPollSironaDacMk4SubscriptionMachineHistory02>()),
      status_(MakeManaged<CTelegramPollSironaDacMk4SubscriptionMachineStatus>()) {
  SetPacingPeriod(20000);
  SetPacingIndex(kMarkRequest);
  SetAnswerTimeout(1000);
  SetAnswerIndex(kMarkReceived);
  SetSendNewAtOnce(true);
}

CManagedObjectPtr<CTelegramNg> CProtocolStatePollSironaDacMk4::NextTelegram(int reason) {
  switch (reason) {
    case kReasonTimeout:
      // What the silence leaves is a frame the device never finished; kept,
      // it would shift every frame after it.
      input_.Clear();
      return version_.Get();
    case kReasonStart:
    case kReasonError: return version_.Get();
    case kReasonAnswered:
      if (GetTelegram() == version_.Get()) return information_.Get();
      if (history1_->IsDue()) return history1_.Get();
      if (version_->GetVersion() >= 3 && history2_->IsDue()) return history2_.Get();
      if (status_->IsDue()) return status_.Get();
      return nullptr;
    default: return GetTelegram();
  }
}

CProtocolState* CProtocolStatePollSironaDacMk4::OnControl(VARIANT* hint, VARIANT* in, VARIANT*) {
  CComVariant h;
  if (hint == nullptr || FAILED(h.ChangeType(VT_I4, hint)) || h.lVal != kHintParameter) return this;
  CComVariant value;
  parameter_ = in != nullptr && SUCCEEDED(value.ChangeType(VT_UI2, in)) ? value.uiVal : 0;
  for (CTelegramPollSironaDacMk4Subscription* s : {information_.Get(), history1_.Get(), history2_.Get(), status_.Get()})
    s->SetParameter(parameter_);
  return this;
}

void CProtocolStatePollSironaDacMk4::SendRequest(VARIANT* output) {
  CBuffer pushed;
  pushed.AppendFrom(input_);
  CProtocolStateNgExt::SendRequest(output);
  if (input_.IsEmpty() && !pushed.IsEmpty()) input_.AppendFrom(pushed);
}

}  // namespace kelo::poll_simple
