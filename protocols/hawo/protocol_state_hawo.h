// CProtocolStateHawo: the host side of a Hawo sealer. It learns the machine
// type ("RF59") and number, polls the machine batch counter, and when the
// counter changes reads the values of the new sealing one "RF" command at
// a time; the complete sealing goes to the parser as one record (text or
// 54 bytes). Without an answer in time the dialogue starts over.
#pragma once

#include "protocols/framework/buffer.h"
#include "protocols/framework/protocol_state.h"
#include "corelib/system/uptime.h"
#include "protocols/hawo/hawo_telegram.h"
#include "protocols/hawo/result_set_hawo.h"

class CProtocolStateHawo : public CProtocolState {
 public:
  static constexpr ULONGLONG kAnswerTimeoutMs = 4000;
  static constexpr ULONGLONG kOkTimeoutMs = 60000;
  static constexpr ULONGLONG kMachineTypeRetryMs = 2000;
  static constexpr ULONGLONG kRetryMs = 200;
  static constexpr ULONGLONG kPollDelayMs = 100;
  // No answer line is longer; bytes beyond it without a line end are noise.
  static constexpr ULONG kMaxReceive = 4096;

  explicit CProtocolStateHawo(LONG record_mode);

  CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  const kelo::hawo::CTelegram* GetTelegram() const { return m_telegram.Get(); }
  const kelo::hawo::CResultSetHawo& GetResultSet() const { return *m_results; }
  LONG GetMachineType() const { return m_machineType; }
  ULONG GetReceiveLength() const { return m_receive.GetLength(); }

 private:
  void Step(VARIANT* output, VARIANT* result);
  void OnAnswerTimeout(VARIANT* result);
  void OnAnswer(VARIANT* result);
  // Replaces the telegram after a taken value; true when the record is complete.
  bool ChooseNext();
  void SetTelegram(int kind);
  void SetSendDelay(ULONGLONG ms) { m_notBefore = m_lastActivity + ms; }

  CBuffer m_receive;
  // 64-bit ticks: time-outs and send delays stay right across the 32-bit wrap.
  ULONGLONG m_lastActivity = 0;
  ULONGLONG m_notBefore = 0;
  CUptime m_uptime;
  ULONGLONG m_answerTimeout = kAnswerTimeoutMs;
  CManagedObjectPtr<kelo::hawo::CTelegram> m_telegram;
  CManagedObjectPtr<kelo::hawo::CResultSetHawo> m_results;
  // Part of the state although only the result set reads it.
  [[maybe_unused]] LONG m_recordMode;
  LONG m_machineType = -1;
};
