// The records a Sirona protocol module hands to the parser. Every record
// begins with a five-byte head: the magic bytes ED FE, the record's length
// L (little-endian, head included) and its type. Types 0 to 2 are status
// records of exactly 37 bytes (both protocol modules write no other
// length); types 3 and 4 are message records whose text starts at offset
// 13. Each token copies what it keeps and consumes exactly L bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::sirona {

enum TokenKind : int {
  kKindStatus = 1,
  kKindMessage = 2,
};

inline constexpr BYTE kMagicFirst = 0xED;
inline constexpr BYTE kMagicSecond = 0xFE;
// Magic, length and type: what a record must show before it is judged.
inline constexpr unsigned kHeadLength = 5;
inline constexpr unsigned kStatusLength = 37;
inline constexpr unsigned kTextOffset = 13;
inline constexpr BYTE kLastStatusType = 2;
inline constexpr BYTE kTypeLineMessage = 3;  // its last byte is no text; a line break follows it
inline constexpr BYTE kTypeTextMessage = 4;  // LF in its text becomes CR LF
// The longest record the length field can state: a buffer that holds one
// byte less may still wait for a record.
inline constexpr unsigned kLongestRecord = 0xFFFF;

inline constexpr const char* kSensor01 = "{E8552870-3783-47D8-8BD1-E3232BA56E9C}";
inline constexpr const char* kSensor02 = "{E8552871-3783-47D8-8BD1-E3232BA56E9C}";

class CTokenSironaStatus : public CTokenStream {
 public:
  // Copies the 37 bytes of the record; sets the two readings as samples.
  explicit CTokenSironaStatus(const BYTE* record);
  int GetKind() const override { return kKindStatus; }

  // The protocol module's up-time at the record, in hundredths of a second.
  std::uint64_t GetTime() const;
  unsigned GetDeviceKind() const { return bytes_[13]; }
  unsigned GetReading1() const { return U16At(15); }
  unsigned GetReading2() const { return U16At(21); }
  unsigned GetProgramByte() const { return bytes_[23]; }
  unsigned GetVariantByte() const { return bytes_[24]; }
  std::uint32_t GetCycleCounter() const { return bytes_[27] * 10000u + bytes_[26] * 100u + bytes_[25]; }
  unsigned GetErrorCode() const { return bytes_[28]; }
  // Kind 2 counts its serial number in bytes, the others in two digits.
  std::uint32_t GetSerialNumber() const;
  unsigned GetStatus() const { return bytes_[34]; }
  bool IsTestProgram2() const { return (bytes_[35] & 0x80) != 0; }

 private:
  unsigned U16At(unsigned offset) const { return (static_cast<unsigned>(bytes_[offset]) << 8) | bytes_[offset + 1]; }

  std::array<BYTE, kStatusLength> bytes_{};
};

class CTokenSironaMessage : public CTokenStream {
 public:
  // `record` holds `length` bytes, its whole record; `type` is 3 or 4 and
  // `length` at least the type's smallest record. NUL bytes are left out
  // of the text.
  CTokenSironaMessage(const BYTE* record, unsigned length, BYTE type);
  int GetKind() const override { return kKindMessage; }
  BYTE GetType() const { return type_; }
  bool EndsLine() const { return type_ == kTypeLineMessage; }

 private:
  BYTE type_;
};

// The smallest record length a type allows; 0 for a type that is no record.
unsigned SmallestRecordOf(BYTE type);

// The token of the record that begins the buffer; none with *need_more set
// while the buffer is a true beginning of a record that is not complete.
// A head that states a length its type refuses begins no record.
CTokenPtr RecogniseRecord(const BYTE* data, unsigned length, bool* need_more);

}  // namespace kelo::parsers::sirona
