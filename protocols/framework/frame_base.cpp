#include "protocols/framework/frame_base.h"

#include "platform/oleaut/variant.h"
#include "platform/sys/clock.h"

namespace {
// Tick counts wrap; the signed difference keeps comparisons right across it.
bool TickBefore(DWORD a, DWORD b) { return static_cast<LONG>(a - b) < 0; }
}  // namespace

CFrameBase* CFrameBase::Step(CBuffer& buffer, VARIANT* output, VARIANT* result) {
  DWORD now = GetTickCount();
  bool readsDuringPause = (m_flags & kReadDuringPause) != 0 && m_phase == kAnswerAwaited;
  if (!readsDuringPause && m_paused && TickBefore(now, m_pauseUntil)) {
    m_startTick = now;
    m_timerSet = true;
    return this;
  }
  m_paused = false;
  if (m_timerSet && TickBefore(m_startTick + GetTimeout(), now)) {
    ++m_retries;
    LONG limit = GetMaxRetries();
    if (limit != -1 && m_retries >= static_cast<DWORD>(limit)) {
      SetResultCode(0xFFFFFFFF, result);
      return NextFrame(GaveUp);
    }
    buffer.Clear();
    StartTimer(kRequestDue);
    return NextFrame(TimedOut);
  }
  if (m_phase == kRequestDue) {
    buffer.Clear();
    if (BuildRequest(output)) {
      StartTimer(kAnswerAwaited);
      return NextFrame(Sent);
    }
    return NextFrame(NothingToSend);
  }
  if (m_phase == kAnswerAwaited) {
    int answer = ParseAnswer(buffer, result);
    if (answer == Complete || answer == Failed) {
      StartTimer(kRequestDue);
      return NextFrame(answer);
    }
    return this;
  }
  return nullptr;
}

CFrameBase* CFrameBase::NextFrame(int outcome) {
  return (outcome == TimedOut || outcome == Sent) ? this : nullptr;
}

int CFrameBase::ParseAnswer(CBuffer&, VARIANT*) { return Failed; }

bool CFrameBase::BuildRequest(VARIANT*) { return false; }

void CFrameBase::StartTimer(DWORD phase) {
  m_phase = phase;
  m_startTick = GetTickCount();
  m_timerSet = true;
}

void CFrameBase::SetPause(DWORD milliseconds) {
  m_pauseUntil = GetTickCount() + milliseconds;
  m_paused = true;
}

void CFrameBase::SetResultCode(DWORD code, VARIANT* result) {
  if (result == nullptr) return;
  VariantClear(result);
  result->vt = VT_UI4;
  result->ulVal = code;
}
