// The tokens of the W&H packet link. A packet is made of blocks that begin
// with 'C' and ends with CR LF; multi-byte values are big-endian. Each
// token copies its packet and consumes exactly its length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::wnh {

enum TokenKind : int {
  kKindDeviceId = 1,
  kKindData = 2,
  kKindEnd = 3,
  kKindAlarm = 4,
};

inline constexpr unsigned kAlarmLength = 7;
inline constexpr unsigned kDataLength = 22;
inline constexpr unsigned kDeviceIdLength = 8;
inline constexpr unsigned kEndLength = 7;
// The longest packet: a buffer that holds this many bytes always decides.
inline constexpr unsigned kLongestPacket = kDataLength;

inline constexpr char kBlockStart = 'C';
inline constexpr char kAcknowledgement = 'R';

class CTokenWnH : public CTokenStream {
 public:
  explicit CTokenWnH(unsigned length) : CTokenStream(length) {}
};

class CTokenWnHPacket : public CTokenWnH {
 public:
  // Copies `length` bytes of the packet.
  CTokenWnHPacket(const BYTE* packet, unsigned length) : CTokenWnH(length), bytes_(packet, packet + length) {}
  const std::vector<BYTE>& Bytes() const { return bytes_; }

 protected:
  unsigned U16At(unsigned offset) const { return (static_cast<unsigned>(bytes_[offset]) << 8) | bytes_[offset + 1]; }

 private:
  std::vector<BYTE> bytes_;
};

class CTokenWnHDeviceId : public CTokenWnHPacket {
 public:
  explicit CTokenWnHDeviceId(const BYTE* packet) : CTokenWnHPacket(packet, kDeviceIdLength) {}
  int GetKind() const override { return kKindDeviceId; }
  // "<year>-<serial>", the year counted from 2000.
  std::string GetText() const;
  // The packet with its first byte replaced by 'R'.
  std::vector<BYTE> Acknowledgement() const;
};

class CTokenWnHData : public CTokenWnHPacket {
 public:
  // Sets the four readings as the token's samples.
  explicit CTokenWnHData(const BYTE* packet);
  int GetKind() const override { return kKindData; }
  unsigned GetProgram() const { return Bytes()[1]; }
  unsigned GetPhase() const { return Bytes()[2]; }
  // Reading 4 carries a sign byte: 0x80 is negative.
  std::int32_t GetReading4() const;
};

class CTokenWnHEnd : public CTokenWnHPacket {
 public:
  explicit CTokenWnHEnd(const BYTE* packet) : CTokenWnHPacket(packet, kEndLength) {}
  int GetKind() const override { return kKindEnd; }
};

class CTokenWnHAlarm : public CTokenWnHPacket {
 public:
  explicit CTokenWnHAlarm(const BYTE* packet) : CTokenWnHPacket(packet, kAlarmLength) {}
  int GetKind() const override { return kKindAlarm; }
  std::uint32_t GetCode() const { return Bytes()[4]; }
};

// The token of the packet that begins the buffer, tried in the device's
// order (alarm, data, identification, end); none with *need_more set when
// the buffer is a true beginning of a packet that is not complete yet.
// Bytes that cannot begin any packet never wait.
CTokenPtr RecognisePacket(const BYTE* data, unsigned length, bool* need_more);

}  // namespace kelo::parsers::wnh
