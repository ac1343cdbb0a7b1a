// The Modbus RTU frames of the Jumo poll: one read of holding registers
// (function 3) per frame, in a fixed round. A checked answer goes to the
// parser as one record (magic 0xFEED, length, 1, up-time in 10 ms, start
// register, the receive buffer).
#pragma once

#include "protocols/framework/frame_base.h"

namespace kelo::jumo {

class CFrameModBus : public kelo::protocols::CFrameBase {
 public:
  bool BuildRequest(VARIANT* output) override;

  virtual BYTE GetSlaveAddress() = 0;
  virtual BYTE GetFunctionCode() = 0;
  virtual WORD GetStartRegister() = 0;
  virtual WORD GetRegisterCount() = 0;
  // Start register and register count, each high byte first.
  virtual void WriteRequestData(kelo::protocols::CBuffer& buffer);
  // CRC-16/MODBUS over the whole buffer.
  virtual WORD GetCrc(const kelo::protocols::CBuffer& buffer);
};

class CFrameModBusRead : public CFrameModBus {
 public:
  // ParseAnswer: the answer is not complete yet.
  static constexpr int kIncomplete = 6;
  static constexpr BYTE kSlaveAddress = 1;
  static constexpr BYTE kReadHoldingRegisters = 3;
  static constexpr DWORD kTimeoutMs = 2000;
  // Answer head (address, function, byte count) and CRC around the data.
  static constexpr ULONG kAnswerOverhead = 5;
  static constexpr ULONG kRecordHead = 15;
  // The record's length field is 16 bits: bytes received behind the answer
  // are cut where the record would outgrow it.
  static constexpr ULONG kMaxRecord = 0xFFFF;

  DWORD GetTimeout() override { return kTimeoutMs; }
  LONG GetMaxRetries() override { return -1; }
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextFrame(int outcome) override;
  int ParseAnswer(kelo::protocols::CBuffer& buffer, VARIANT* result) override;
  BYTE GetSlaveAddress() override { return kSlaveAddress; }
  BYTE GetFunctionCode() override { return kReadHoldingRegisters; }

  void PassOn(const kelo::protocols::CBuffer& buffer, VARIANT* result);

 protected:
  // The frame of the next kind in the round.
  virtual kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateNextFrame() = 0;
};

class CFrameModBusReadInputBinary : public CFrameModBusRead {
 public:
  WORD GetStartRegister() override { return 47; }
  WORD GetRegisterCount() override { return 5; }

 protected:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateNextFrame() override;
};

class CFrameModBusReadDeviceInformations : public CFrameModBusRead {
 public:
  WORD GetStartRegister() override { return 0; }
  WORD GetRegisterCount() override { return 39; }

 protected:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateNextFrame() override;
};

class CFrameModBusReadInputAnalog : public CFrameModBusRead {
 public:
  WORD GetStartRegister() override { return 53; }
  WORD GetRegisterCount() override { return 112; }

 protected:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateNextFrame() override;
};

// The up-time shared by every Jumo frame of the process, in 10 ms.
ULONGLONG JumoUptimeHundredths();

}  // namespace kelo::jumo
