// CProtocolStateDacUniversal: the universal DAC dialogue. It reads the
// unit's identity once (printer off, software version, pressure sensor,
// serial number), then polls system state, chamber temperature and chamber
// pressure, one process-data record after each pressure answer. A cycle
// start inserts the three cycle counters (units that have them); a cycle
// end checks for valid cycle data and collects the printout, which is
// handed on as it arrives until the unit stays silent for 5 s.
//
// Requests leave at least 200 ms apart; an answer not complete 5 s after
// its request is asked again, a wrong one at once after the pacing.
#pragma once

#include "protocols/ng/protocol_state_ng.h"
#include "protocols/sirona_dac/telegram_dac_uni.h"

namespace kelo::sirona_dac {

class CProtocolStateDacUniversal : public kelo::protocols::CProtocolStateNg {
 public:
  static constexpr ULONGLONG kPacing = 200;
  static constexpr ULONGLONG kAnswerTimeout = 5000;
  static constexpr ULONGLONG kPrintoutSilence = 5000;

  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> NextTelegram(int reason) override;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CResultNg> CreateResult() override;
  bool OnTimeout(int kind) override;

 private:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> AfterAnswer(CTelegramDacUni& current);
  bool ResultFlag(DWORD key);
};

}  // namespace kelo::sirona_dac
