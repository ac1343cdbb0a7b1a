// CProtocolStateHeraeus: reads five values from a Heraeus oven controller,
// one 5-byte read request (STX, 0xB1, code, sum, ETX) per value, collects
// them in a 23-byte record, hands it to the parser and starts again. The
// model classes differ in the codes they read and in one byte of the record.
#pragma once

#include <array>

#include "platform/corelib/system/uptime.h"
#include "protocols/heraeus/protocol_state_ext.h"

namespace kelo::heraeus {

class CProtocolStateHeraeus : public kelo::heraeus::CProtocolStateExt {
 public:
  static constexpr ULONG kRecordSize = 23;
  static constexpr ULONG kAnswerSize = 8;
  static constexpr ULONGLONG kRepeatMs = 1000;
  static constexpr ULONGLONG kAfterRecordMs = 800;
  static constexpr int kSteps = 5;

  DWORD GetStep() const { return step_; }

 protected:
  void ParseAnswer(VARIANT* result) override;
  void SendRequest(VARIANT* output) override;
  void Restart() override;
  // The code read in the current step (1 to 5).
  virtual BYTE GetCode() const = 0;
  virtual BYTE GetModelKind() const = 0;

 private:
  void Store(const BYTE* values, VARIANT* result);

  DWORD step_ = 0;
  kelo::corelib::CUptime uptime_;
  std::array<BYTE, kRecordSize> record_{};
};

class CProtocolStateHeraeusBox : public CProtocolStateHeraeus {
 protected:
  BYTE GetCode() const override;
  BYTE GetModelKind() const override { return 0; }
};

class CProtocolStateHeraeusFunctionLine : public CProtocolStateHeraeus {
 protected:
  BYTE GetCode() const override;
  BYTE GetModelKind() const override { return 1; }
};

class CProtocolStateHeraeusKelvitron : public CProtocolStateHeraeusBox {
 protected:
  BYTE GetModelKind() const override { return 2; }
};

}  // namespace kelo::heraeus
