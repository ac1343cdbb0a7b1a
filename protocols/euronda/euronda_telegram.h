// The telegrams of the Euronda autoclave link. Between STX and ETX every
// field is upper-case hexadecimal text: the station address (2), the data
// length (4), the data, and a CRC-16 (4) over address, length and data.
// Answers have the same frame; one is taken only when its frame, address
// and CRC are right.
#pragma once

#include <optional>
#include <string_view>

#include "platform/corelib/system/managed_object.h"
#include "protocols/records/euronda_status_record.h"

namespace kelo::euronda {

inline constexpr BYTE kStx = 0x02, kEtx = 0x03;
// STX, address, length, CRC and ETX around the data characters.
inline constexpr ULONG kFrameOverhead = 12;
inline constexpr ULONG kDataOffset = 7;
inline constexpr ULONG kMaxAnswerSize = 0xFFFF + kFrameOverhead;

class CTelegram : public kelo::corelib::CManagedObject {
 public:
  explicit CTelegram(BYTE address) : address_(address) {}
  ~CTelegram() override = default;

  // Takes what the answer's data carries into the record; false when the
  // answer is unusable and the request is to be asked again.
  virtual bool ParseAnswer(const BYTE* answer, ULONG size, CStatusRecord& record) const = 0;
  virtual WORD GetRequestDataSize() const = 0;
  // Writes the request data characters, answers their count.
  virtual WORD WriteRequestData(char* target) const = 0;

  // 0 when the telegram has no data.
  WORD GetRequestSize() const;
  bool BuildRequest(char* target) const;
  // At least the head is there and as many bytes as its length field asks;
  // also true for a head whose length is not hexadecimal, which nothing
  // that follows can mend.
  static bool IsAnswerComplete(const BYTE* buffer, ULONG size);
  // The data length of the answer's head; none while it is short or not hexadecimal.
  static std::optional<WORD> GetAnswerDataLength(const BYTE* buffer, ULONG size);
  // STX, this station's address, a hexadecimal length, the CRC and ETX are right.
  bool CheckAnswer(const BYTE* buffer, ULONG size) const;

  static int WriteHexByte(char* target, BYTE value);
  static int WriteHexWord(char* target, WORD value);

 protected:
  // The data characters of a complete answer.
  static std::string_view AnswerData(const BYTE* answer, ULONG size);

 private:
  BYTE address_;
};

class CTelegramRead : public CTelegram {
 public:
  CTelegramRead(BYTE address, BYTE command) : CTelegram(address), command_(command) {}
  WORD GetRequestDataSize() const override { return 2; }
  WORD WriteRequestData(char* target) const override;

 private:
  BYTE command_;
};

class CTelegramReadMachine : public CTelegramRead {
 public:
  static constexpr BYTE kCommand = 0x0C;
  explicit CTelegramReadMachine(BYTE address) : CTelegramRead(address, kCommand) {}
  WORD GetRequestDataSize() const override { return 6; }
  WORD WriteRequestData(char* target) const override;
  bool ParseAnswer(const BYTE* answer, ULONG size, CStatusRecord& record) const override;
};

class CTelegramReadSensors : public CTelegramRead {
 public:
  static constexpr BYTE kCommand = 0x06;
  CTelegramReadSensors(BYTE address, WORD index) : CTelegramRead(address, kCommand), index_(index) {}
  WORD GetRequestDataSize() const override { return 6; }
  WORD WriteRequestData(char* target) const override;
  bool ParseAnswer(const BYTE* answer, ULONG size, CStatusRecord& record) const override;

 private:
  WORD index_;
};

}  // namespace kelo::euronda
