// kelo::heraeus::CProtocolStateExt: a state that asks one request at a time
// over one receive buffer, repeating it while its pause runs out unanswered.
// (Apart from the frame-chain state of the framework, hence the namespace.)
#pragma once

#include "protocols/framework/protocol_state.h"

namespace kelo::heraeus {

class CProtocolStateExt : public CProtocolState {
 public:
  // Without a call for this long the dialogue starts over.
  static constexpr ULONGLONG kSilenceMs = 10000;
  static constexpr DWORD kReportAfterTimeouts = 5;
  static constexpr DWORD kMaxTimeoutCount = 0xFFFF;

  ~CProtocolStateExt() override = default;

  // Appends a byte-array input, steps, stays current.
  CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  DWORD GetTimeoutCount() const { return m_timeouts; }
  ULONG GetReceiveLength() const { return m_buffer.GetLength(); }

 protected:
  virtual void ParseAnswer(VARIANT* result) = 0;
  virtual void SendRequest(VARIANT* output) = 0;
  virtual void Restart() = 0;
  virtual void ReportCode(LONG code, VARIANT* result);
  virtual void SetPause(ULONGLONG ms);
  void ClearPause() { m_paused = false; }

  CBuffer& Buffer() { return m_buffer; }

 private:
  void Step(VARIANT* output, VARIANT* result);

  CBuffer m_buffer;
  // 64-bit ticks: the comparisons stay right across the 32-bit tick wrap.
  ULONGLONG m_pauseUntil = 0;
  bool m_paused = false;
  ULONGLONG m_lastCall = 0;
  bool m_called = false;
  DWORD m_timeouts = 0;
};

}  // namespace kelo::heraeus
