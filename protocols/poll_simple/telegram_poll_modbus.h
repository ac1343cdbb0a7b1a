// Modbus telegrams: RTU (address, function, payload, CRC-16/MODBUS low
// byte first) and TCP (MBAP head, unit, function, payload). Requests are
// rebuilt on every GetRequest. An answer is used only when it belongs to
// the request: the same address or unit, the same function, a length that
// matches and, over RTU, a good check sum; anything else is an error.
#pragma once

#include "protocols/ng/crc16.h"
#include "protocols/ng/telegram_ng.h"

namespace kelo::poll_simple {

class CTelegramPollModbusRtu : public kelo::protocols::CTelegramPollBinary {
 public:
  CString GetName() const override { return "CTelegramPollModbusRtu"; }
  int GetState(kelo::protocols::CBuffer& input) const override;
  bool Evaluate(kelo::protocols::CBuffer& input, kelo::protocols::CResultNg* result) override;
  kelo::protocols::COutputNg* GetRequest() override;

  virtual BYTE GetAddress() const = 0;
  virtual BYTE GetFunction() const = 0;
  virtual void AppendPayload(kelo::protocols::CBuffer& target) const = 0;
  virtual WORD CheckSum(const BYTE* data, ULONG length) const;
  virtual WORD CheckSumOf(const kelo::protocols::CBuffer& buffer) const {
    return CheckSum(buffer.GetData(), buffer.GetLength());
  }
  // The data byte count a good answer must carry; -1 for any.
  virtual int GetExpectedDataLength() const { return -1; }

 private:
  // The length of the answer at the front of input once it is all there.
  static ULONG AnswerLength(const kelo::protocols::CBuffer& input) { return input.GetData()[2] + 5u; }
};

class CTelegramPollModbusRtuSimple : public CTelegramPollModbusRtu {
 public:
  CString GetName() const override { return "CTelegramPollModbusRtuSimple"; }
  BYTE GetAddress() const override { return address_; }
  BYTE GetFunction() const override { return function_; }
  void AppendPayload(kelo::protocols::CBuffer& target) const override { target.AppendFrom(payload_); }
  void SetAddress(BYTE address) { address_ = address; }
  void SetFunction(BYTE function) { function_ = function; }

 protected:
  // Two bytes, high first.
  void AppendValue(WORD value);

 private:
  BYTE address_ = 1;
  BYTE function_ = 255;
  kelo::protocols::CBuffer payload_;
};

class CTelegramPollModbusRtuSimpleReadHoldingRegisters : public CTelegramPollModbusRtuSimple {
 public:
  CTelegramPollModbusRtuSimpleReadHoldingRegisters(WORD start, WORD count);
  CString GetName() const override { return "CTelegramPollModbusRtuSimpleReadHoldingRegisters"; }
  int GetExpectedDataLength() const override { return 2 * count_; }

 private:
  WORD count_;
};

class CTelegramPollModbusTcp : public kelo::protocols::CTelegramPollBinary {
 public:
  // The largest length field of a Modbus TCP frame (260 bytes in all).
  static constexpr WORD kMaxLengthField = 254;

  CString GetName() const override { return "CTelegramPollModbusTcp"; }
  int GetState(kelo::protocols::CBuffer& input) const override;
  bool Evaluate(kelo::protocols::CBuffer& input, kelo::protocols::CResultNg* result) override;
  kelo::protocols::COutputNg* GetRequest() override;

  virtual WORD GetTransaction() const = 0;
  virtual WORD GetProtocol() const = 0;
  virtual BYTE GetUnit() const = 0;
  virtual BYTE GetFunction() const = 0;
  virtual void AppendPayload(kelo::protocols::CBuffer& target) const = 0;
};

class CTelegramPollModbusTcpSimple : public CTelegramPollModbusTcp {
 public:
  CString GetName() const override { return "CTelegramPollModbusTcpSimple"; }
  WORD GetTransaction() const override { return transaction_; }
  WORD GetProtocol() const override { return protocol_; }
  BYTE GetUnit() const override { return unit_; }
  BYTE GetFunction() const override { return function_; }
  void AppendPayload(kelo::protocols::CBuffer& target) const override { target.AppendFrom(payload_); }
  void SetTransaction(WORD value) { transaction_ = value; }
  void SetProtocol(WORD value) { protocol_ = value; }
  void SetUnit(BYTE value) { unit_ = value; }
  void SetFunction(BYTE value) { function_ = value; }

 protected:
  void AppendValue(WORD value);

 private:
  WORD transaction_ = 1;
  WORD protocol_ = 0;
  BYTE unit_ = 0;
  BYTE function_ = 255;
  kelo::protocols::CBuffer payload_;
};

class CTelegramPollModbusTcpSimpleReadCoilStatus : public CTelegramPollModbusTcpSimple {
 public:
  CTelegramPollModbusTcpSimpleReadCoilStatus(WORD start, WORD count);
  CString GetName() const override { return "CTelegramPollModbusTcpSimpleReadCoilStatus"; }
};

}  // namespace kelo::poll_simple
