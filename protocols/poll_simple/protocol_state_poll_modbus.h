// The two Modbus register polls: a round over a fixed list of blocks, with
// a null entry at the end that holds the last block until its answer
// time-out starts the next round.
#pragma once

#include "protocols/ng/protocol_state_ng.h"

namespace kelo::poll_simple {

class CProtocolStatePollModbusRound : public kelo::protocols::CProtocolStateNgExt {
 public:
  CProtocolStatePollModbusRound(ULONGLONG answerTimeout);
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CResultNg> CreateResult() override { return kelo::corelib::MakeManaged<kelo::protocols::CResultPollBinary>(0); }

 protected:
  kelo::protocols::CContainerTelegramVector& Telegrams() { return *telegrams_; }

 private:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CContainerTelegramVector> telegrams_;
};

// Holding registers over Modbus RTU: a missing answer restarts the round,
// an invalid one moves on to the next register.
class CProtocolStatePollJumoDira : public CProtocolStatePollModbusRound {
 public:
  CProtocolStatePollJumoDira();
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> NextTelegram(int reason) override;
};

// Coils over Modbus TCP: an invalid answer is asked for again.
class CProtocolStatePollEnviroFalkOsmose : public CProtocolStatePollModbusRound {
 public:
  CProtocolStatePollEnviroFalkOsmose();
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> NextTelegram(int reason) override;
};

}  // namespace kelo::poll_simple
