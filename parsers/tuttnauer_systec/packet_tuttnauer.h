// The packet of the Tuttnauer link, the same in both directions:
//   FE FE FE, address, N, N data bytes, checksum
// where the checksum is the sum of the N data bytes modulo 256 and
// multi-byte values are big-endian. Requests carry the address 0x01;
// replies are taken from any address.
#pragma once

#include <span>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::parsers::tuttnauer {

inline constexpr BYTE kStartByte = 0xFE;
inline constexpr unsigned kStartLength = 3;
inline constexpr unsigned kLengthOffset = 4;
inline constexpr unsigned kDataOffset = 5;
// Start, address, length and checksum around the data.
inline constexpr unsigned kFrameOverhead = 6;
inline constexpr unsigned kLongestPacket = 255 + kFrameOverhead;
inline constexpr BYTE kRequestAddress = 0x01;

enum class FrameCut {
  kComplete,    // a whole packet begins the buffer
  kIncomplete,  // a true beginning of a packet: wait for more bytes
  kNotAFrame,   // no packet begins the buffer
};

struct Frame {
  FrameCut cut = FrameCut::kNotAFrame;
  unsigned length = 0;  // the whole packet's, when complete
  bool sum_ok = false;
};

// What begins the buffer. The start bytes are checked as far as they are
// buffered, so that garbage never waits for a length it does not have,
// and a data length below `min_data_length` is no packet: nothing past the
// length byte is read before it has been checked.
Frame CutFrame(const BYTE* data, unsigned length, unsigned min_data_length);

// The offset of the first packet start at or after `from`, a start cut
// by the buffer's end included; `length` when there is none.
unsigned NextStart(const BYTE* data, unsigned length, unsigned from);

// The request packet that carries `data`.
std::vector<BYTE> RequestPacket(std::span<const BYTE> data);

}  // namespace kelo::parsers::tuttnauer
