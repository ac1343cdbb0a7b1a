// The 5-byte telegrams of the universal DAC dialogue. A request is c0, c1,
// c2, c3 and their XOR; the answer echoes c0, carries three data bytes and
// their XOR. Each telegram decodes its answer into the result keys
// (result_dac_uni.h); some also leave a verdict for the choice of the next
// telegram in their own data store (key 0).
#pragma once

#include "protocols/ng/telegram_ng.h"

namespace kelo::sirona_dac {

enum class DacUniTelegram {
  DisablePrinter,
  SoftwareVersion,
  PressureType,
  SerialNumber,
  SystemState,
  TemperatureChamber,
  PressureChamber,
  CycleCounter121,
  CycleCounter134,
  CycleCounterPrion,
  ValidCycleData,
  GetPrinterProtocol,
  CheckStart,
  PrinterProtocol,  // asks nothing: takes the printout the unit sends
};

class CTelegramDac : public kelo::protocols::CTelegramNg {};

class CTelegramDacUni : public CTelegramDac {
 public:
  static constexpr ULONG kAnswerLength = 5;
  static constexpr DWORD kVerdictKey = 0;

  explicit CTelegramDacUni(DacUniTelegram id);

  DacUniTelegram Id() const { return id_; }
  CString GetName() const override;
  // Incomplete below 5 bytes; complete when the check byte and the echo
  // are right; an error otherwise.
  int GetState(kelo::protocols::CBuffer& input) const override;
  // Decodes the first 5 bytes and consumes them.
  bool Evaluate(kelo::protocols::CBuffer& input, kelo::protocols::CResultNg* result) override;
  kelo::protocols::COutputNg* GetRequest() override;
  ULONGLONG GetTimeout(int kind) const override;
  kelo::protocols::CDataNg* GetData() override;
  virtual bool Decode(const BYTE* answer, kelo::protocols::CResultNg* result);

  bool GetVerdict();

 protected:
  void SetVerdict(bool value) { GetData()->SetByte(kVerdictKey, value ? 1 : 0); }

  kelo::corelib::CManagedObjectPtr<kelo::protocols::COutputNg> request_;

 private:
  DacUniTelegram id_;
  BYTE bytes_[4] = {};
  ULONGLONG timeouts_[2] = {100, 1000};
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CDataNg> data_;
};

// A new telegram of the given kind (each with its own data store).
kelo::corelib::CManagedObjectPtr<CTelegramDacUni> NewDacUniTelegram(DacUniTelegram id);

// The XOR of the bytes: the check byte of requests and answers.
BYTE DacCheckByte(const BYTE* bytes, ULONG count);

// Decoding of the chamber values, in the units of the record (× 10 and
// × 100, two's complement in 16 bits).
WORD DecodeDacTemperature(BYTE b1, BYTE b2);
WORD DecodeDacPressure(BYTE b1, BYTE b2, BYTE pressureType);

}  // namespace kelo::sirona_dac
