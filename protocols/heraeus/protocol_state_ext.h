// kelo::heraeus::CProtocolStateExt: a state that asks one request at a time
// over one receive buffer, repeating it while its pause runs out unanswered.
// (Apart from the frame-chain state of the framework, hence the namespace.)
#pragma once

#include "protocols/framework/protocol_state.h"

namespace kelo::heraeus {

class CProtocolStateExt : public kelo::protocols::CProtocolState {
 public:
  // Without a call for this long the dialogue starts over.
  static constexpr ULONGLONG kSilenceMs = 10000;
  static constexpr DWORD kReportAfterTimeouts = 5;
  static constexpr DWORD kMaxTimeoutCount = 0xFFFF;

  ~CProtocolStateExt() override = default;

  // Appends a byte-array input, steps, stays current.
  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  DWORD GetTimeoutCount() const { return timeouts_; }
  ULONG GetReceiveLength() const { return buffer_.GetLength(); }

 protected:
  virtual void ParseAnswer(VARIANT* result) = 0;
  virtual void SendRequest(VARIANT* output) = 0;
  virtual void Restart() = 0;
  virtual void ReportCode(LONG code, VARIANT* result);
  virtual void SetPause(ULONGLONG ms);
  void ClearPause() { paused_ = false; }

  kelo::protocols::CBuffer& Buffer() { return buffer_; }

 private:
  void Step(VARIANT* output, VARIANT* result);

  kelo::protocols::CBuffer buffer_;
  // 64-bit ticks: the comparisons stay right across the 32-bit tick wrap.
  ULONGLONG pause_until_ = 0;
  bool paused_ = false;
  ULONGLONG last_call_ = 0;
  bool called_ = false;
  DWORD timeouts_ = 0;
};

}  // namespace kelo::heraeus
