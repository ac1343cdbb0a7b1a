// CProtocolStatePollShpLaboklav: reads the record memory of an SHP
// Laboklav in blocks, once a second, from a read position that each block
// moves on by its length. A time-out or an invalid block starts over at 0.
#pragma once

#include "protocols/ng/protocol_state_ng.h"

namespace kelo::poll_simple {

// Request: address, function, the read position (48 bits, high byte
// first), the count (low byte first), CRC-16/MODBUS (low byte first).
// Answer: address, function, the block's position, four bytes not
// examined, the data length d (high byte first, a multiple of 6), d bytes
// of 6-byte records, CRC-16/MODBUS over all before it.
class CTelegramPollShpLaboklav : public kelo::protocols::CTelegramPollBinary {
 public:
  static constexpr ULONGLONG kPositionMask = (1ULL << 48) - 1;

  int GetState(kelo::protocols::CBuffer& input) const override;
  bool Evaluate(kelo::protocols::CBuffer& input, kelo::protocols::CResultNg* result) override;
  kelo::protocols::COutputNg* GetRequest() override;
  void Restart() override { position_ = 0; }

  virtual BYTE GetAddress() const { return 0x00; }
  virtual BYTE GetFunction() const = 0;
  virtual ULONGLONG GetPosition() const { return position_; }
  virtual WORD GetCount() const = 0;

 private:
  mutable ULONGLONG position_ = 0;
};

class CTelegramPollShpLaboklavTest : public CTelegramPollShpLaboklav {
 public:
  CString GetName() const override { return "CTelegramPollShpLaboklavTest"; }
  BYTE GetFunction() const override { return 0x1F; }
  WORD GetCount() const override { return 256; }
};

class CProtocolStatePollShpLaboklav : public kelo::protocols::CProtocolStateNgExt {
 public:
  CProtocolStatePollShpLaboklav();

  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> NextTelegram(int reason) override;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CResultNg> CreateResult() override { return kelo::corelib::MakeManaged<kelo::protocols::CResultPollBinary>(0); }

 private:
  kelo::corelib::CManagedObjectPtr<CTelegramPollShpLaboklav> poll_telegram_;
};

}  // namespace kelo::poll_simple
