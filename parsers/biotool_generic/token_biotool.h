// The records the Biotool poll hands on: a 14-byte head (0xFEED, the
// record's length L, 1, the up-time in 1/100 s, the answer kind) and the
// device's answer frame, whose last byte is the 8-bit sum of the frame's
// other bytes. Each kind has one length; a head that states another, or a
// frame whose sum does not hold, begins no record.
#pragma once

#include <string>

#include "parsers/binary_data/feed_head.h"
#include "parsers/stream/token_stream.h"
#include "protocols/records/biotool_record.h"

namespace kelo::parsers::biotool {

enum TokenKind : int { kKindInformation = 1, kKindProgram = 2, kKindProcess = 3 };

inline constexpr unsigned kHeadLength = kelo::biotool::kRecordHeadLength;
inline constexpr unsigned kInformationLength = 35;
inline constexpr unsigned kProgramLength = 46;
inline constexpr unsigned kProcessLength = 37;
inline constexpr unsigned kLongestRecord = kProgramLength;
inline constexpr BYTE kHead0 = kFeedHead0, kHead1 = kFeedHead1;

class CTokenBiotoolInformation : public CTokenStream {
 public:
  explicit CTokenBiotoolInformation(const BYTE* record);
  int GetKind() const override { return kKindInformation; }
  // Trimmed; empty when the device sent only blanks.
  const std::string& GetDeviceId() const { return device_id_; }
  unsigned GetDeviceKind() const { return device_kind_; }

 private:
  std::string device_id_;
  unsigned device_kind_;
};

class CTokenBiotoolProgram : public CTokenStream {
 public:
  explicit CTokenBiotoolProgram(const BYTE* record);
  int GetKind() const override { return kKindProgram; }
  // Trimmed.
  const std::string& GetProgram() const { return program_; }

 private:
  std::string program_;
};

class CTokenBiotoolProcess : public CTokenStream {
 public:
  // Sets the ten readings as the token's samples.
  explicit CTokenBiotoolProcess(const BYTE* record);
  int GetKind() const override { return kKindProcess; }
  ULONGLONG GetTime() const { return time_; }
  unsigned GetStatus() const { return status_; }
  // 0xD1 to 0xDF: a program runs, the low nibble is its phase.
  bool IsRunning() const { return (status_ & 0xF0) == 0xD0 && (status_ & 0x0F) != 0; }
  unsigned GetPhase() const { return status_ & 0x0F; }

 private:
  ULONGLONG time_ = 0;
  unsigned status_;
};

// The token of the record that begins the buffer; none with *need_more set
// while the buffer is the beginning of a record that may still complete.
CTokenPtr RecogniseRecord(const BYTE* data, unsigned length, bool* need_more);

}  // namespace kelo::parsers::biotool
