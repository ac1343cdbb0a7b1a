/*
 * Runs the dialogue with a Hawo sealer, one step for each OnData call. Step either sends the
 * current telegram's command or gives the received bytes to OnAnswer, where ChooseNext picks the
 * next telegram and tells whether a record is complete and can be handed over. Delays and
 * time-outs are looked at only in Step, so the caller has to keep calling, with or without input.
 */
#include "protocols/hawo/protocol_state_hawo.h"

#include "platform/sys/clock.h"

namespace kelo::hawo {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CProtocolState;
using kelo::corelib::MakeManaged;

CProtocolStateHawo::CProtocolStateHawo(LONG record_mode)
    : results_(MakeManaged<CResultSetHawo>(record_mode)), record_mode_(record_mode) {}

CProtocolState* CProtocolStateHawo::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(receive_, input);
  if (receive_.GetLength() > kMaxReceive) receive_.Clear();
  Step(output, result);
  return this;
}

void CProtocolStateHawo::Step(VARIANT* output, VARIANT* result) {
  ULONGLONG now = GetTickCount64();
  // Tested before the received bytes are looked at, so an answer that comes too late is dropped.
  if (now - last_activity_ > answer_timeout_) OnAnswerTimeout(result);
  if (!telegram_) {
    receive_.Clear();
    SetTelegram(KindMachineType);
    // -1 matches no machine family until the sealer has named its type.
    machine_type_ = -1;
    results_->Reset();
  }
  switch (telegram_->GetStatus()) {
    case StatusRequestDue:
      if (now >= not_before_) {
        telegram_->SendRequest(output);
        // Bytes from before the command must not pass for its answer.
        receive_.Clear();
        last_activity_ = now;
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
  if (telegram_ && telegram_->GetKind() == KindDateOfExpiry) {
    receive_.Clear();
    last_activity_ = GetTickCount64();
    SetSendDelay(kPollDelayMs);
    SetTelegram(KindBatchCounterMachine);
    results_->HandOver(result);
  } else {
    // Step then finds no telegram and restarts within the same call.
    telegram_ = nullptr;
  }
}

void CProtocolStateHawo::OnAnswer(VARIANT* result) {
  int status = telegram_->ParseAnswer(receive_.GetData(), receive_.GetLength(), *results_);
  // The bytes stay for the next call; a partial line does not extend the time-out.
  if (status == StatusAnswerAwaited) return;
  receive_.Clear();
  last_activity_ = GetTickCount64();
  switch (status) {
    case kValueTaken:
      // Must come before ChooseNext, which creates the next telegram with this type.
      if (telegram_->GetKind() == KindMachineType) machine_type_ = results_->GetMachineType();
      if (ChooseNext()) results_->HandOver(result);
      break;
    case StatusRefused:
      telegram_->SetStatus(StatusRequestDue);
      SetSendDelay(telegram_->GetKind() == KindMachineType ? kMachineTypeRetryMs : kRetryMs);
      break;
    default:
      // An empty value: the telegram waits, with a fresh time-out, for
      // another answer.
      telegram_->SetStatus(StatusAnswerAwaited);
      break;
  }
}

bool CProtocolStateHawo::ChooseNext() {
  bool type46 = machine_type_ == 4 || machine_type_ == 6;
  bool type79 = machine_type_ == 7 || machine_type_ == 9;
  // After the sealing's time, types 4 and 6 end with the user counter, types 7 and 9 with the user
  // and the user counter; the others go on to charge number and date of expiry.
  switch (telegram_->GetKind()) {
    case KindMachineType:
      SetTelegram(KindMachineNumber);
      return false;
    case KindMachineNumber:
      SetTelegram(KindBatchCounterMachine);
      return false;
    case KindBatchCounterMachine:
      SetSendDelay(kPollDelayMs);
      if (results_->CounterChanged()) {
        // The values asked for next belong to a new sealing, so the old ones go first.
        results_->ClearSealingValues();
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
  // The type is bound at creation, so a later change of machine_type_ does not reach this
  // telegram.
  telegram_ = CreateTelegram(kind, machine_type_);
  answer_timeout_ = kind == KindOk ? kOkTimeoutMs : kAnswerTimeoutMs;
}

}  // namespace kelo::hawo
