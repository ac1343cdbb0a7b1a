#include "protocols/euronda/protocol_state_euronda.h"

#include <algorithm>
#include <vector>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

namespace kelo::euronda {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CBuffer;
using kelo::protocols::CProtocolState;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {
// Sensor asked by each step after the machine; sensor 4 is never asked.
constexpr WORD kSensorOfStep[] = {0, 0, 1, 2, 3, 5};
}  // namespace

CProtocolStateEuronda::CProtocolStateEuronda() : state_tick_(GetTickCount64()) { record_.Clear(); }

CProtocolState* CProtocolStateEuronda::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  CBuffer chunk;
  // Nothing beyond the longest answer is kept: it would complete any answer anyway.
  if (AppendInputBytes(chunk, input) && receive_.GetLength() < kMaxAnswerSize) {
    receive_.Append(chunk.GetData(), std::min(chunk.GetLength(), kMaxAnswerSize - receive_.GetLength()));
  }
  Step(output, result);
  return this;
}

void CProtocolStateEuronda::Step(VARIANT* output, VARIANT* result) {
  // Read on every call, so the up-time sees each wrap of the 32-bit tick.
  uptime_.GetMilliseconds();
  ULONGLONG now = GetTickCount64();
  if (now <= pause_until_) {
    state_tick_ = now;
    return;
  }
  if (now - state_tick_ > kAnswerTimeoutMs) SetState(StateReady);

  if (state_ == StateReady || state_ == StateAnswered) {
    if (step_index_ == 0) record_.Clear();
    receive_.Clear();
    if (step_index_ >= kFinishStep) {
      FinishRecord(result);
      pause_until_ = now + kRestMs;
      step_index_ = 0;
      return;
    }
    CManagedObjectPtr<CTelegram> telegram = CreateTelegram(step_index_);
    if (telegram && SendRequest(*telegram, output)) {
      telegram_ = telegram;
      SetState(StateRequestOut);
    }
    return;
  }

  if (state_ != StateRequestOut || !telegram_) return;
  const BYTE* bytes = receive_.GetData();
  ULONG size = receive_.GetLength();
  if (!CTelegram::IsAnswerComplete(bytes, size)) return;
  // A wrong frame, address or CRC counts as an unusable answer: nothing of it reaches the record.
  if (telegram_->CheckAnswer(bytes, size) && telegram_->ParseAnswer(bytes, size, record_)) ++step_index_;
  SetState(StateAnswered);
  receive_.Clear();
}

CManagedObjectPtr<CTelegram> CProtocolStateEuronda::CreateTelegram(WORD step) const {
  if (step == 0) return MakeManaged<CTelegramReadMachine>(address_);
  if (step < kFinishStep) return MakeManaged<CTelegramReadSensors>(address_, kSensorOfStep[step]);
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
  record_.Finish(uptime_.GetHundredths());
  if (result != nullptr) CComSafeArrayExt::FromBytes(result, record_.GetData(), kRecordSize);
}

void CProtocolStateEuronda::SetState(DWORD state) {
  state_ = state;
  state_tick_ = GetTickCount64();
}

}  // namespace kelo::euronda
