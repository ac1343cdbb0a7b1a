/*
 * Advances one request and its answer by polling. Each Step deals with a pause first, then with
 * the time-out, and only then builds the request or parses the answer, as the phase says.
 * NextFrame turns the outcome into the frame to run next, and the base versions of the hooks send
 * nothing and accept no answer.
 */
#include "protocols/framework/frame_base.h"

#include "platform/oleaut/variant.h"
#include "platform/sys/clock.h"

namespace kelo::protocols {

using kelo::corelib::CManagedObjectPtr;

namespace {
// Tick counts wrap; the signed difference keeps comparisons right across it.
bool TickBefore(DWORD a, DWORD b) { return static_cast<LONG>(a - b) < 0; }
}  // namespace

CManagedObjectPtr<CFrameBase> CFrameBase::Step(CBuffer& buffer, VARIANT* output, VARIANT* result) {
  DWORD now = GetTickCount();
  bool readsDuringPause = (flags_ & kReadDuringPause) != 0 && phase_ == kAnswerAwaited;
  if (!readsDuringPause && paused_ && TickBefore(now, pause_until_)) {
    // Restarted on each paused call, so the pause does not count towards the time-out.
    start_tick_ = now;
    timer_set_ = true;
    return this;
  }
  paused_ = false;
  // Strictly later: with 5000 ms, a call at 5000 still waits and one at 5001 times out.
  if (timer_set_ && TickBefore(start_tick_ + GetTimeout(), now)) {
    ++retries_;
    LONG limit = GetMaxRetries();
    // -1 repeats without end; a limit of 3 gives up at the third time-out.
    if (limit != -1 && retries_ >= static_cast<DWORD>(limit)) {
      SetResultCode(0xFFFFFFFF, result);
      return NextFrame(GaveUp);
    }
    buffer.Clear();
    StartTimer(kRequestDue);
    return NextFrame(TimedOut);
  }
  if (phase_ == kRequestDue) {
    buffer.Clear();
    if (BuildRequest(output)) {
      StartTimer(kAnswerAwaited);
      return NextFrame(Sent);
    }
    return NextFrame(NothingToSend);
  }
  if (phase_ == kAnswerAwaited) {
    int answer = ParseAnswer(buffer, result);
    if (answer == Complete || answer == Failed) {
      StartTimer(kRequestDue);
      return NextFrame(answer);
    }
    return this;
  }
  return nullptr;
}

CManagedObjectPtr<CFrameBase> CFrameBase::NextFrame(int outcome) {
  // Staying on this frame after Sent lets the next Step read the answer.
  return (outcome == TimedOut || outcome == Sent) ? this : nullptr;
}

int CFrameBase::ParseAnswer(CBuffer&, VARIANT*) { return Failed; }

bool CFrameBase::BuildRequest(VARIANT*) { return false; }

void CFrameBase::StartTimer(DWORD phase) {
  phase_ = phase;
  start_tick_ = GetTickCount();
  timer_set_ = true;
}

void CFrameBase::SetPause(DWORD milliseconds) {
  pause_until_ = GetTickCount() + milliseconds;
  paused_ = true;
}

void CFrameBase::SetResultCode(DWORD code, VARIANT* result) {
  if (result == nullptr) return;
  VariantClear(result);
  result->vt = VT_UI4;
  result->ulVal = code;
}

}  // namespace kelo::protocols
