// CFrameBase: one request and its answer, timed with the tick count inside
// the calls of its protocol state.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "protocols/framework/buffer.h"

namespace kelo::protocols {

enum FrameOutcome : int {
  GaveUp = 0,
  TimedOut = 1,
  Sent = 2,
  NothingToSend = 3,
  Complete = 4,
  Failed = 5,
};

class CFrameBase : public kelo::corelib::CManagedObject {
 public:
  enum Phase : DWORD { kRequestDue = 0, kAnswerAwaited = 1 };
  // Flag bit 0: a frame that awaits its answer reads it also during a pause.
  static constexpr DWORD kReadDuringPause = 1;

  ~CFrameBase() override = default;

  // Answers the frame that follows (possibly this one, possibly none).
  virtual kelo::corelib::CManagedObjectPtr<CFrameBase> Step(CBuffer& buffer, VARIANT* output, VARIANT* result);
  virtual DWORD GetTimeout() { return 5000; }
  virtual LONG GetMaxRetries() { return -1; }
  virtual kelo::corelib::CManagedObjectPtr<CFrameBase> NextFrame(int outcome);
  // 4 complete, 5 failed, anything else: not complete yet.
  virtual int ParseAnswer(CBuffer& buffer, VARIANT* result);
  virtual bool BuildRequest(VARIANT* output);

  void StartTimer(DWORD phase);
  void SetPause(DWORD milliseconds);
  static void SetResultCode(DWORD code, VARIANT* result);

  DWORD GetPhase() const { return phase_; }
  DWORD GetRetries() const { return retries_; }
  void SetFlags(DWORD flags) { flags_ = flags; }
  DWORD GetFlags() const { return flags_; }

 private:
  DWORD phase_ = kRequestDue;
  DWORD pause_until_ = 0;
  DWORD start_tick_ = 0;
  DWORD retries_ = 0;
  DWORD flags_ = 0;
  // Tick counts wrap through 0, so "not set" is kept apart from the value.
  bool paused_ = false;
  bool timer_set_ = false;
};

}  // namespace kelo::protocols
