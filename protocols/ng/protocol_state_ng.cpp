#include "protocols/ng/protocol_state_ng.h"

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"

namespace kelo::protocols {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

CProtocolState* CProtocolStateNg::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  ULONG before = input_.GetLength();
  if (AppendInputBytes(input_, input)) {
    if (time_control_) time_control_->Mark(kMarkReceived);
    if (dump_) dump_->Trace(input_.GetData() + before, input_.GetLength() - before, kDumpInput);
    if (input_.GetLength() > GetMaxInput()) {
      TraceText("Input dropped: no telegram took it");
      input_.Clear();
    }
  }
  Step(output, result);
  return this;
}

void CProtocolStateNg::Reset() {
  result_ = CreateResult();
  time_control_ = CreateTimeControl();
}

void CProtocolStateNg::Step(VARIANT* output, VARIANT* result) {
  if (!telegram_) SetTelegram(NextTelegram(kReasonStart));
  OnStep();
  SendRequest(output);
  DeliverResult(result);
}

void CProtocolStateNg::OnStep() {
  if (!telegram_ || phase_ != kPhaseReceive) return;
  // The telegram stays held while the family may replace it.
  CManagedObjectPtr<CTelegramNg> telegram = telegram_;
  switch (telegram->GetState(input_)) {
    case kTelegramIncomplete:
      if (CheckTimeout(kTimeoutAnswer)) SetTelegram(NextTelegram(kReasonTimeout));
      break;
    case kTelegramComplete:
      telegram->Evaluate(input_, result_.Get());
      SetTelegram(NextTelegram(kReasonAnswered));
      break;
    case kTelegramError:
      if (!KeepInputOnError()) input_.Clear();
      SetTelegram(NextTelegram(kReasonError));
      break;
    default:
      SetTelegram(NextTelegram(kReasonStart));
      break;
  }
}

void CProtocolStateNg::SetTelegram(CManagedObjectPtr<CTelegramNg> telegram) {
  if (telegram == nullptr) return;
  new_telegram_ = telegram != telegram_.Get();
  TraceText(CString("New Telegram: ") + telegram->GetName());
  telegram_ = std::move(telegram);
  phase_ = kPhaseSend;
}

void CProtocolStateNg::SendRequest(VARIANT* output) {
  if (!telegram_ || phase_ != kPhaseSend || output == nullptr) return;
  if (!CheckTimeout(kTimeoutPacing) && !(send_new_at_once_ && new_telegram_)) return;
  new_telegram_ = false;
  COutputNg* request = telegram_->GetRequest();
  if (request == nullptr || !request->GetBytes(output)) return;
  DropInputBeforeRequest(*output);
  if (time_control_) time_control_->Mark(kMarkRequest);
  phase_ = kPhaseReceive;
  if (dump_) dump_->TraceVariant(*output, kDumpOutput);
}

void CProtocolStateNg::DropInputBeforeRequest(const VARIANT& sent) {
  // Bytes from before a request cannot be its answer (a late answer to the
  // previous one, line noise); left in place they would spoil it. A request
  // that writes nothing asks the device nothing: what it already sent is
  // what such a telegram waits for.
  if (CComSafeArrayExt::GetByteCount(sent) > 0) input_.Clear();
}

void CProtocolStateNg::DeliverResult(VARIANT* result) {
  if (!result_ || result == nullptr || !result_->IsValid() || !result_->GetResult(result)) return;
  if (time_control_) time_control_->Mark(kMarkResult);
  if (dump_) dump_->TraceVariant(*result, kDumpResult);
}

bool CProtocolStateNg::CheckTimeout(int kind) {
  bool over = OnTimeout(kind);
  if (over && dump_) {
    TraceText(CString("Timeout: ") + TelegramName());
    if (time_control_) time_control_->Report(dump_.Get());
  }
  return over;
}

bool CProtocolStateNg::OnTimeout(int kind) {
  if (!time_control_) return false;
  if (kind == kTimeoutPacing) return true;
  if (kind == kTimeoutAnswer) return time_control_->IsElapsed(kMarkRequest, 5000);
  return false;
}

void CProtocolStateNg::TraceText(const CString& text) {
  if (dump_) dump_->TraceText(text);
}

CString CProtocolStateNg::TelegramName() const { return telegram_ ? telegram_->GetName() : CString("Null"); }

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
  if (phase != phase_) TraceText(CString("New State - Old: ") + PhaseName(phase_) + ", New: " + PhaseName(phase));
  phase_ = phase;
}

void CProtocolStateFx::SetTelegramFx(CManagedObjectPtr<CTelegramNg> telegram) {
  if (telegram == nullptr) return;
  new_telegram_ = telegram != telegram_.Get();
  TraceText(CString("New Telegram: ") + telegram->GetName());
  telegram_ = std::move(telegram);
  SetPhase(kPhaseSend);
}

bool CProtocolStateFx::CheckTimeoutFx(int kind) {
  bool over = OnTimeout(kind);
  if (over && dump_) {
    TraceText(CString("Timeout: ") + KindName(kind) + " - " + TelegramName());
    if (time_control_) time_control_->Report(dump_.Get());
  }
  return over;
}

void CProtocolStateFx::OnStep() {
  if (!telegram_ || phase_ != kPhaseReceive) return;
  CManagedObjectPtr<CTelegramNg> telegram = telegram_;
  switch (telegram->GetState(input_)) {
    case kTelegramIncomplete:
      if (CheckTimeoutFx(kTimeoutAnswer)) SetTelegramFx(NextTelegram(kReasonTimeout));
      break;
    case kTelegramComplete:
      telegram->Evaluate(input_, result_.Get());
      SetTelegramFx(NextTelegram(kReasonAnswered));
      break;
    case kTelegramError:
      if (!KeepInputOnError()) input_.Clear();
      SetTelegramFx(NextTelegram(kReasonError));
      break;
    default:
      SetTelegramFx(NextTelegram(kReasonStart));
      break;
  }
}

void CProtocolStateFx::SendRequest(VARIANT* output) {
  if (!telegram_ || phase_ != kPhaseSend || output == nullptr) return;
  if (!CheckTimeoutFx(kTimeoutPacing) && !(send_new_at_once_ && new_telegram_)) return;
  new_telegram_ = false;
  COutputNg* request = telegram_->GetRequest();
  if (request == nullptr || !request->GetBytes(output)) return;
  DropInputBeforeRequest(*output);
  if (dump_) dump_->TraceVariant(*output, kDumpOutput);
  if (time_control_) {
    time_control_->Mark(kMarkRequest);
    time_control_->Mark(kMarkReceived);
  }
  SetPhase(kPhaseReceive);
}

bool CProtocolStateFx::OnTimeout(int kind) {
  if (!time_control_) return false;
  if (kind == kTimeoutPacing) return time_control_->IsPeriodOver(kMarkRequest);
  if (kind == kTimeoutAnswer) return time_control_->IsPeriodOver(kMarkReceived);
  return false;
}

}  // namespace kelo::protocols
