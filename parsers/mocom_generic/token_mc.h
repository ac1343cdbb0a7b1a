// The status frame of the Mocom link: 99 bytes of hexadecimal text that
// begin with 'S' and end with a line feed, with a check sum byte before
// the line feed. Word fields are four hex digits, low byte first ("0A01"
// is 0x010A). Each token copies its frame and consumes exactly its length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::mocom {

inline constexpr unsigned kFrameLength = 99;
inline constexpr char kFrameStart = 'S';
inline constexpr char kFrameEnd = '\n';
// What the host sends while it has not heard from the device.
inline constexpr const char16_t* kPoll = u"SY\n";

enum TokenKind : int { kKindFrame = 1 };

// The two layouts: they differ in where the cycle number stands and in
// their program and error tables.
enum class Family { kMillenium, kFutura };

// Whether byte 97 is the 8-bit sum of bytes 0 to 96, or that sum XOR 0x0A
// (the devices send either).
bool ChecksumMatches(const BYTE* frame);

class CTokenMcFrame : public CTokenStream {
 public:
  // Copies kFrameLength bytes of a frame whose check sum matched, and sets
  // the five sensor values as the token's samples.
  explicit CTokenMcFrame(const BYTE* frame);

  int GetKind() const override { return kKindFrame; }

  // Bytes 1 to 8, blanks trimmed.
  std::string GetDeviceId() const;
  std::uint32_t GetCycleNumber(Family family) const;
  std::uint32_t GetProgramCode() const { return Hex(17, 2); }
  std::uint32_t GetProgramGroup() const { return Hex(19, 2); }
  std::uint32_t GetErrorCode() const { return Hex(33, 2); }
  std::uint32_t GetPhase() const { return Hex(57, 2); }
  // Sensor n (1 to 5) as stored.
  std::int32_t GetSensor(unsigned n) const;

 private:
  // The hexadecimal field; 0 when any of its digits is not one.
  std::uint32_t Hex(unsigned offset, unsigned digits) const;
  // Four digits, low byte first.
  std::uint32_t Word(unsigned offset) const;

  std::vector<BYTE> bytes_;
};

// The token of the frame that begins the buffer; none with *need_more set
// while the buffer is a frame's beginning shorter than a frame. A start
// without its line end, or with a wrong check sum, gives none and no wait,
// so that the cutter resynchronises on the next start.
CTokenPtr RecogniseFrame(const BYTE* data, unsigned length, bool* need_more);

}  // namespace kelo::parsers::mocom
