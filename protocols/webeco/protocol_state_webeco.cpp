#include "protocols/webeco/protocol_state_webeco.h"

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

namespace kelo::webeco {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CBuffer;
using kelo::protocols::CProtocolState;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::webeco::CTelegram;
using kelo::webeco::CTelegramRead;
using kelo::webeco::CTelegramReadFlags;
using kelo::webeco::CTelegramReadRegisters;

CProtocolState* CProtocolStateWebeco::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(receive_, input);
  if (receive_.GetLength() > kMaxReceive) receive_.Clear();
  Step(output, result);
  return this;
}

void CProtocolStateWebeco::Step(VARIANT* output, VARIANT* result) {
  ULONGLONG now = GetTickCount64();
  if (now < pause_until_) {
    state_tick_ = now;
    return;
  }
  if (now - state_tick_ > kAnswerTimeoutMs) state_ = StateIdle;
  if (state_ == StateIdle || state_ == StateReady) {
    if (step_ == 0) ClearRecord();
    receive_.Clear();
    if (step_ < kFinishStep) {
      SendStep(kSequence[step_], output);
    } else {
      FinishRecord(result);
      pause_until_ = now + kPauseMs;
      step_ = 0;
    }
    return;
  }
  if (state_ == StateRequestOut && !receive_.IsEmpty() && telegram_ &&
      receive_.HasAtLeast(telegram_->GetAnswerSize()))
    TakeAnswer();
}

void CProtocolStateWebeco::SendStep(const PollStep& step, VARIANT* output) {
  CManagedObjectPtr<CTelegramRead> telegram;
  if (step.flag)
    telegram = MakeManaged<CTelegramReadFlags>(kStationAddress);
  else
    telegram = MakeManaged<CTelegramReadRegisters>(kStationAddress);
  telegram->AddAddress(step.address);
  if (BYTE* entry = CurrentEntry(step.flag)) {
    entry[0] = static_cast<BYTE>(step.address);
    entry[1] = static_cast<BYTE>(step.address >> 8);
  }
  if (SendRequest(*telegram, output)) {
    telegram_ = telegram.Get();
    SetState(StateRequestOut);
  }
}

void CProtocolStateWebeco::TakeAnswer() {
  const BYTE* answer = receive_.GetData();
  if (telegram_->IsAnswerValid(answer, receive_.GetLength())) {
    bool flag = telegram_->GetFunctionCode() == CTelegramReadFlags::kFunctionCode;
    if (BYTE* entry = CurrentEntry(flag)) {
      if (flag)
        entry[2] = answer[0];
      else
        for (int i = 0; i < 4; ++i) entry[2 + i] = answer[i];
      size_t at = flag ? kFlagCountAt : kRegisterCountAt;
      PutWord(at, static_cast<WORD>(Count(at) + 1));
    }
    ++step_;
  }
  SetState(StateReady);
  receive_.Clear();
}

bool CProtocolStateWebeco::SendRequest(const CTelegram& telegram, VARIANT* output) {
  CBuffer request;
  if (output == nullptr || !telegram.BuildRequest(request)) return false;
  return CComSafeArrayExt::FromBytes(output, request.GetData(), request.GetLength());
}

void CProtocolStateWebeco::FinishRecord(VARIANT* result) {
  ULONGLONG uptime = uptime_.GetHundredths();
  for (int i = 0; i < 8; ++i) record_[5 + i] = static_cast<BYTE>(uptime >> (8 * i));
  BYTE sum = 0;
  for (size_t i = 0; i + 1 < kRecordSize; ++i) sum = static_cast<BYTE>(sum + record_[i]);
  record_[kRecordSize - 1] = sum;
  if (result != nullptr) CComSafeArrayExt::FromBytes(result, record_.data(), kRecordSize);
}

void CProtocolStateWebeco::ClearRecord() {
  record_.fill(0);
  PutWord(0, 0xFEED);
  PutWord(2, kRecordSize);
  record_[4] = 1;
}

BYTE* CProtocolStateWebeco::CurrentEntry(bool flag) {
  if (flag) {
    WORD k = Count(kFlagCountAt);
    return k < kFlagEntries ? &record_[kFlagEntriesAt + k * kFlagEntrySize] : nullptr;
  }
  WORD m = Count(kRegisterCountAt);
  return m < kRegisterEntries ? &record_[kRegisterEntriesAt + m * kRegisterEntrySize] : nullptr;
}

void CProtocolStateWebeco::PutWord(size_t at, WORD value) {
  record_[at] = static_cast<BYTE>(value);
  record_[at + 1] = static_cast<BYTE>(value >> 8);
}

void CProtocolStateWebeco::SetState(DWORD state) {
  state_ = state;
  state_tick_ = GetTickCount64();
}

}  // namespace kelo::webeco
