// CProtocolStatePollEurondaNextE9: polls a Euronda Next E9 over its framed
// ASCII link: one set-up request, then machine status and analog sensor
// values in turn. Each answer frame goes to the parser in a time-stamped
// record.
#pragma once

#include "protocols/ng/protocol_state_ng.h"

namespace kelo::poll_simple {

// Request: STX, station "01", the command length as "%04X", the command,
// the CRC-16/MODBUS of the characters between STX and it as "%04X", ETX.
// Answer: from SOH to the last ETX; a second SOH, an ETX before SOH or a
// NAK anywhere makes it invalid.
class CTelegramPollEurondaNextE9 : public kelo::protocols::CTelegramPollBinary {
 public:
  explicit CTelegramPollEurondaNextE9(LPCSTR command) : command_(command) {}

  int GetState(kelo::protocols::CBuffer& input) const override;
  bool Evaluate(kelo::protocols::CBuffer& input, kelo::protocols::CResultNg* result) override;
  kelo::protocols::COutputNg* GetRequest() override;
  virtual CString GetCommand() const { return command_; }

 private:
  CString command_;
};

class CTelegramPollEurondaNextE9SetupData : public CTelegramPollEurondaNextE9 {
 public:
  CTelegramPollEurondaNextE9SetupData() : CTelegramPollEurondaNextE9("010000FFFF\t0000\t\t00000000") {}
  CString GetName() const override { return "CTelegramPollEurondaNextE9SetupData"; }
};

class CTelegramPollEurondaNextE9StatusMachine : public CTelegramPollEurondaNextE9 {
 public:
  CTelegramPollEurondaNextE9StatusMachine() : CTelegramPollEurondaNextE9("1C") {}
  CString GetName() const override { return "CTelegramPollEurondaNextE9StatusMachine"; }
};

class CTelegramPollEurondaNextE9AnalogSensors : public CTelegramPollEurondaNextE9 {
 public:
  CTelegramPollEurondaNextE9AnalogSensors() : CTelegramPollEurondaNextE9("C1000C0000") {}
  CString GetName() const override { return "CTelegramPollEurondaNextE9AnalogSensors"; }
};

class CProtocolStatePollEurondaNextE9 : public kelo::protocols::CProtocolStateNgExt {
 public:
  CProtocolStatePollEurondaNextE9();

  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> NextTelegram(int reason) override;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CResultNg> CreateResult() override { return kelo::corelib::MakeManaged<kelo::protocols::CResultPollBinary>(kelo::protocols::TraceRecord::kFormatLong); }

 private:
  kelo::protocols::CTelegramNg* Choose(kelo::protocols::CTelegramNg* telegram, ULONGLONG pacing);

  kelo::corelib::CManagedObjectPtr<CTelegramPollEurondaNextE9> setup_, status_, sensors_;
};

}  // namespace kelo::poll_simple
