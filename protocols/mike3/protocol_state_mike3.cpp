#include "protocols/mike3/protocol_state_mike3.h"

#include "platform/sys/clock.h"

namespace kelo::mike3 {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CProtocolState;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CProtocolStateMike3::CProtocolStateMike3() : working_set_(MakeManaged<CWorkingSet>()) {}

CProtocolState* CProtocolStateMike3::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(buffer_, input);
  if (buffer_.GetLength() > kMaxReceive) buffer_.Consume(buffer_.GetLength() - kMaxReceive);
  Step(output, result);
  return this;
}

void CProtocolStateMike3::Step(VARIANT* output, VARIANT* result) {
  ULONGLONG now = GetTickCount64();
  working_set_->Uptime().GetMilliseconds();
  if (telegram_ && now - last_activity_ > timeout_) telegram_ = nullptr;
  if (!telegram_) {
    timeout_ = kStartTimeoutMs;
    buffer_.Clear();
    repeats_ = 0;
    Begin(MakeManaged<CTelegramOperatingData>(working_set_), now, 0);
  }
  if (telegram_->GetStatus() == CTelegram::kRequestDue) {
    if (now < pause_until_) return;
    // Bytes from before the request answer nothing that is asked now.
    buffer_.Clear();
    telegram_->SendRequest(output);
    last_activity_ = now;
    return;
  }
  if (telegram_->GetStatus() == CTelegram::kAnswerAwaited) {
    CTelegram::Outcome outcome = telegram_->ParseAnswer(buffer_, result);
    if (outcome == CTelegram::kCompleted || outcome == CTelegram::kRejected) last_activity_ = now;
    last_rejected_ = outcome == CTelegram::kRejected;
    if (telegram_->GetStatus() != CTelegram::kAnswerFinished) return;
  }
  telegram_->SendAck(output);
  ChooseNext(now);
  timeout_ = kTimeoutMs;
  last_activity_ = now;
}

void CProtocolStateMike3::Begin(CManagedObjectPtr<CTelegram> telegram, ULONGLONG now, ULONGLONG pause) {
  telegram_ = std::move(telegram);
  pause_until_ = now + pause;
}

void CProtocolStateMike3::ChooseNext(ULONGLONG now) {
  const CTelegram& done = *telegram_;
  WORD kind = done.KindOf();
  if (kind == CTelegram::kInOutStates) in_out_read_ = 1;
  if (last_rejected_ && repeats_ < kMaxRepeats) {
    ++repeats_;
    pause_until_ = now;
    return;
  }
  repeats_ = 0;
  CWorkingSet* ws = working_set_;
  switch (kind) {
    case CTelegram::kOperatingData:
      return Begin(MakeManaged<CTelegramOperatingState>(ws), now, 0);
    case CTelegram::kOperatingState:
      if (ws->IsProgrammeRunning()) {
        // A round starts with empty stores: a group that never answers stays zero.
        ws->ClearGroups();
        return Begin(MakeManaged<CTelegramInOutStates>(ws, 1), now, kPollPauseMs);
      }
      if (in_out_read_) return Begin(MakeManaged<CTelegramErrorStates>(ws), now, 0);
      return Begin(MakeManaged<CTelegramOperatingState>(ws), now, kPollPauseMs);
    case CTelegram::kInOutStates: {
      DWORD group = done.GetKind() >> 16;
      if (group == 1) return Begin(MakeManaged<CTelegramInOutStates>(ws, 2), now, 0);
      if (group == 2) return Begin(MakeManaged<CTelegramInOutStates>(ws, 7), now, 0);
      return Begin(MakeManaged<CTelegramOperatingState>(ws), now, 0);
    }
    case CTelegram::kErrorStates:
      return Begin(MakeManaged<CTelegramStatistics>(ws), now, 0);
    default:
      in_out_read_ = 0;
      return Begin(MakeManaged<CTelegramOperatingState>(ws), now, 0);
  }
}

}  // namespace kelo::mike3
