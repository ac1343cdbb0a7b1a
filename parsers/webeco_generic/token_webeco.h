// The records of the Webeco register poll, as the protocol module builds
// them: the magic 0xFEED (bytes ED FE), the length 93, a byte 1, the
// module's up-time in hundredths of a second (8 bytes), up to five flag
// entries (count at 13, entries of address and one value byte from 15),
// up to ten register entries (count at 30, entries of address and a
// big-endian 32-bit value from 32) and a last byte, the module's 8-bit sum,
// which the record is not judged by. Addresses and counts are
// little-endian.
//
// A record is whole once the buffer holds its length field's bytes and at
// least 93; exactly 93 bytes are its own, so the bytes of a longer one
// that follow are left to the cutter, which moves on to the next magic.
// The module hands on whole records only, so neither the sum nor a length
// other than 93 tells a record of it from one that is no record.
#pragma once

#include <optional>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::webeco {

enum WebecoTokenKind : int { kWebecoRubbish = 0, kWebecoData = 1 };

inline constexpr unsigned kWebecoRecordSize = 93;
inline constexpr BYTE kMagicLow = 0xED;
inline constexpr BYTE kMagicHigh = 0xFE;

// The register addresses the record is read for.
inline constexpr unsigned kRunningFlag = 531;
inline constexpr unsigned kFirstValue = 801;
inline constexpr unsigned kSecondValue = 800;
inline constexpr unsigned kProgramRegister = 960;

inline constexpr const char* kWebecoSensor01 = "{A307F910-60FD-462A-A3AE-764AD1D45712}";
inline constexpr const char* kWebecoSensor02 = "{A307F911-60FD-462A-A3AE-764AD1D45712}";

enum class RecordCheck { kComplete, kIncomplete, kInvalid };

// What the buffer begins with: a whole record, too few bytes to tell, or
// no record (no magic).
RecordCheck CheckRecord(const BYTE* data, unsigned length);

// The offset of the first magic at offset 1 or later; length when there is
// none. A last 0xED counts: the next chunk may complete its magic.
unsigned NextMagic(const BYTE* data, unsigned length);

class CTokenWebecoData : public CTokenStream {
 public:
  // The record holds kWebecoRecordSize bytes (CheckRecord said complete).
  explicit CTokenWebecoData(const BYTE* record);
  int GetKind() const override { return kWebecoData; }

  // The low 32 bits of the module's up-time, hundredths of a second.
  ULONG GetTimeCounter() const { return time_counter_; }
  // The running flag; none when the record has no entry for it, which the
  // recording reads as a stopped cycle.
  const std::optional<BYTE>& Running() const { return running_; }
  const std::optional<ULONG>& Program() const { return program_; }

 private:
  ULONG time_counter_ = 0;
  std::optional<BYTE> running_;
  std::optional<ULONG> program_;
};

}  // namespace kelo::parsers::webeco
