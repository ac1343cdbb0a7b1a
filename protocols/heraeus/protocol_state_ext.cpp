#include "protocols/heraeus/protocol_state_ext.h"

#include "platform/sys/clock.h"

namespace kelo::heraeus {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CProtocolState;

CProtocolState* CProtocolStateExt::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(buffer_, input);
  Step(output, result);
  return this;
}

void CProtocolStateExt::Step(VARIANT* output, VARIANT* result) {
  if (!buffer_.IsEmpty()) ParseAnswer(result);
  ULONGLONG now = GetTickCount64();
  if (!paused_ || now >= pause_until_) {
    paused_ = false;
    // Counted from the previous call of any kind: a controller that answers
    // every request at once leaves no call inside a pause, and its rounds
    // must not start over for that.
    if (called_ && now - last_call_ > kSilenceMs) {
      if (timeouts_ < kMaxTimeoutCount) ++timeouts_;
      if (timeouts_ > kReportAfterTimeouts) ReportCode(-1, result);
      Restart();
    }
    SendRequest(output);
  }
  last_call_ = now;
  called_ = true;
}

void CProtocolStateExt::ReportCode(LONG, VARIANT*) {}

void CProtocolStateExt::SetPause(ULONGLONG ms) {
  pause_until_ = GetTickCount64() + ms;
  paused_ = true;
}

}  // namespace kelo::heraeus
