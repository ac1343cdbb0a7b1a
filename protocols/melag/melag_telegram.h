// The telegrams of the Melag sealer link. A request is 0x01, the command
// byte, its data and an XOR check byte; an answer has the same shape with
// the answer data of its telegram. Every valid answer goes to the parser as
// one record (magic 0xFEED, length, 1, 1, the answer as received).
#pragma once

#include <span>

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "protocols/framework/buffer.h"

namespace kelo::melag {

inline constexpr BYTE kFrameStart = 0x01;
inline constexpr ULONG kRecordHeadSize = 6;

// The XOR of the bytes seen.
class CCrc8 {
 public:
  void Update(BYTE b) { value_ ^= b; }
  void Update(std::span<const BYTE> bytes, bool reset);
  BYTE GetValue() const { return value_; }

 private:
  BYTE value_ = 0;
};

class CTelegram : public kelo::corelib::CManagedObject {
 public:
  explicit CTelegram(BYTE command) : command_(command) {}
  ~CTelegram() override = default;

  virtual const char* GetName() const = 0;
  virtual WORD GetRequestDataSize() const { return 0; }
  virtual WORD GetAnswerDataSize() const = 0;
  // Writes the request data into target, answers its count.
  virtual WORD WriteRequestData(BYTE* /*target*/) const { return 0; }

  WORD GetRequestSize() const { return static_cast<WORD>(GetRequestDataSize() + 3); }
  WORD GetAnswerSize() const { return static_cast<WORD>(GetAnswerDataSize() + 3); }
  BYTE GetCommand() const { return command_; }

  // The whole request into target, which holds GetRequestSize bytes.
  bool BuildRequest(BYTE* target) const;
  // True when the buffer starts with a complete, valid answer to this telegram.
  bool MatchAnswer(const kelo::protocols::CBuffer& buffer) const;
  // The record of the answer at the buffer's start into result.
  bool PassOn(const kelo::protocols::CBuffer& buffer, VARIANT* result) const;

 private:
  BYTE command_;
};

class CTelegramConnect : public CTelegram {
 public:
  static constexpr BYTE kCommand = 0x41;
  // The firmware version words inside the answer, little-endian.
  static constexpr ULONG kVersionHighOffset = 11, kVersionLowOffset = 13;
  CTelegramConnect() : CTelegram(kCommand) {}
  const char* GetName() const override { return "CTelegramConnect"; }
  WORD GetAnswerDataSize() const override { return 21; }

  // The version of a matched answer: first word * 65536 + second word.
  static DWORD GetVersion(const kelo::protocols::CBuffer& answer);
};

class CTelegramPing : public CTelegram {
 public:
  static constexpr BYTE kCommand = 0x50;
  CTelegramPing() : CTelegram(kCommand) {}
  const char* GetName() const override { return "CTelegramPing"; }
  WORD GetAnswerDataSize() const override { return 0; }
};

class CTelegramProtocol : public CTelegram {
 public:
  static constexpr BYTE kCommand = 0x42;
  // Firmware from this version on sends the long protocol answer.
  static constexpr DWORD kLongAnswerVersion = 0x0001000C;
  CTelegramProtocol() : CTelegram(kCommand) {}

  // The telegram that fits the firmware version.
  static kelo::corelib::CManagedObjectPtr<CTelegramProtocol> ForVersion(DWORD version);
};

class CTelegramProtocol0102 : public CTelegramProtocol {
 public:
  const char* GetName() const override { return "CTelegramProtocol0102"; }
  WORD GetAnswerDataSize() const override { return 32; }
};

class CTelegramProtocol0112 : public CTelegramProtocol {
 public:
  const char* GetName() const override { return "CTelegramProtocol0112"; }
  WORD GetAnswerDataSize() const override { return 62; }
};

class CTelegramSealCheck : public CTelegram {
 public:
  static constexpr BYTE kCommand = 0x53;
  CTelegramSealCheck() : CTelegram(kCommand) {}
  const char* GetName() const override { return "CTelegramSealCheck"; }
  WORD GetAnswerDataSize() const override { return 5; }
};

}  // namespace kelo::melag
