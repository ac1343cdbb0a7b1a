#include "protocols/poll_simple/protocol_state_poll_modbus.h"

#include "protocols/poll_simple/telegram_poll_modbus.h"

namespace kelo::poll_simple {

using kelo::protocols::CContainerTelegramVector;
using kelo::protocols::CTelegramNg;
using kelo::protocols::kReasonAnswered;
using kelo::protocols::kReasonError;
using kelo::protocols::kReasonStart;
using kelo::protocols::kReasonTimeout;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

struct RegisterBlock {
  WORD start;
  WORD count;
  LPCSTR label;
};

constexpr RegisterBlock kDiraRegisters[] = {
    {0x7014, 2, "Regeldifferenz X ---"}, {0x702E, 2, "Timer-Restlaufzeit X X"},
    {0x7052, 2, "Servicezähler X X"},    {0x7054, 2, "Betriebsdauer X X"},
    {0x5704, 2, "1. ST-Analogausgang"},  {0x5706, 2, "2. ST-Analogausgang"},
};

constexpr WORD kOsmoseCoils[] = {192, 208, 256, 368, 896, 544, 960};
constexpr WORD kOsmoseCoilCount = 16;

}  // namespace

CProtocolStatePollModbusRound::CProtocolStatePollModbusRound(ULONGLONG answerTimeout)
    : telegrams_(MakeManaged<CContainerTelegramVector>()) {
  SetPacingPeriod(10);
  SetAnswerTimeout(answerTimeout);
}

CProtocolStatePollJumoDira::CProtocolStatePollJumoDira() : CProtocolStatePollModbusRound(100) {
  for (const RegisterBlock& block : kDiraRegisters)
    Telegrams().Add(MakeManaged<CTelegramPollModbusRtuSimpleReadHoldingRegisters>(block.start, block.count));
  Telegrams().Add(nullptr);
}

CManagedObjectPtr<CTelegramNg> CProtocolStatePollJumoDira::NextTelegram(int reason) {
  switch (reason) {
    case kReasonStart:
    case kReasonTimeout: return Telegrams().First();
    case kReasonAnswered:
    case kReasonError: return Telegrams().Next();
    default: return GetTelegram();
  }
}

CProtocolStatePollEnviroFalkOsmose::CProtocolStatePollEnviroFalkOsmose() : CProtocolStatePollModbusRound(60000) {
  for (WORD coil : kOsmoseCoils) {
    auto telegram = MakeManaged<CTelegramPollModbusTcpSimpleReadCoilStatus>(coil, kOsmoseCoilCount);
    // The device echoes the start coil, low byte first, as transaction.
    telegram->SetTransaction(static_cast<WORD>((coil << 8) | (coil >> 8)));
    Telegrams().Add(telegram);
  }
  Telegrams().Add(nullptr);
}

CManagedObjectPtr<CTelegramNg> CProtocolStatePollEnviroFalkOsmose::NextTelegram(int reason) {
  switch (reason) {
    case kReasonStart:
    case kReasonTimeout: return Telegrams().First();
    case kReasonAnswered: return Telegrams().Next();
    default: return GetTelegram();
  }
}

}  // namespace kelo::poll_simple
