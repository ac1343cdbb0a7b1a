// CProtocolStateHawo: the host side of a Hawo sealer. It learns the machine
// type ("RF59") and number, polls the machine batch counter, and when the
// counter changes reads the values of the new sealing one "RF" command at
// a time; the complete sealing goes to the parser as one record (text or
// 54 bytes). Without an answer in time the dialogue starts over.
#pragma once

#include "protocols/framework/buffer.h"
#include "protocols/framework/protocol_state.h"
#include "platform/corelib/system/uptime.h"
#include "protocols/hawo/hawo_telegram.h"
#include "protocols/hawo/result_set_hawo.h"

namespace kelo::hawo {

class CProtocolStateHawo : public kelo::protocols::CProtocolState {
 public:
  static constexpr ULONGLONG kAnswerTimeoutMs = 4000;
  static constexpr ULONGLONG kOkTimeoutMs = 60000;
  static constexpr ULONGLONG kMachineTypeRetryMs = 2000;
  static constexpr ULONGLONG kRetryMs = 200;
  static constexpr ULONGLONG kPollDelayMs = 100;
  // No answer line is longer; bytes beyond it without a line end are noise.
  static constexpr ULONG kMaxReceive = 4096;

  explicit CProtocolStateHawo(LONG record_mode);

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  const kelo::hawo::CTelegram* GetTelegram() const { return telegram_.Get(); }
  const kelo::hawo::CResultSetHawo& GetResultSet() const { return *results_; }
  LONG GetMachineType() const { return machine_type_; }
  ULONG GetReceiveLength() const { return receive_.GetLength(); }

 private:
  void Step(VARIANT* output, VARIANT* result);
  void OnAnswerTimeout(VARIANT* result);
  void OnAnswer(VARIANT* result);
  // Replaces the telegram after a taken value; true when the record is complete.
  bool ChooseNext();
  void SetTelegram(int kind);
  void SetSendDelay(ULONGLONG ms) { not_before_ = last_activity_ + ms; }

  kelo::protocols::CBuffer receive_;
  // 64-bit ticks: time-outs and send delays stay right across the 32-bit wrap.
  ULONGLONG last_activity_ = 0;
  ULONGLONG not_before_ = 0;
  kelo::corelib::CUptime uptime_;
  ULONGLONG answer_timeout_ = kAnswerTimeoutMs;
  kelo::corelib::CManagedObjectPtr<kelo::hawo::CTelegram> telegram_;
  kelo::corelib::CManagedObjectPtr<kelo::hawo::CResultSetHawo> results_;
  // Part of the state although only the result set reads it.
  [[maybe_unused]] LONG record_mode_;
  LONG machine_type_ = -1;
};

}  // namespace kelo::hawo
