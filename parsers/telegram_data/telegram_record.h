// CTelegramRecord: one record of the wrapping every polling protocol puts
// around an exchanged telegram before it hands it to the parser:
//
//   offset 0  2 bytes  mark ED FE
//          2  2 bytes  total length, head included (little-endian)
//          4  1 byte   role, set by the protocol (request, answer ...)
//          5  1 byte   head kind: 1 carries the protocol's 64-bit up-time
//          6  8 bytes  the up-time, little-endian (head kind 1 only)
//   6 or 14   rest     the telegram, unchanged
//
// A view: it points into the parser's buffer and is valid only while the
// hook that receives it runs. Made only by CTokenAssemblyBinaryCct, which
// has checked that the whole declared length is buffered and holds the
// head its kind needs.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

namespace kelo::parsers {

class CTelegramRecord {
 public:
  static constexpr BYTE kMarkFirst = 0xED;
  static constexpr BYTE kMarkSecond = 0xFE;
  static constexpr unsigned kPlainHeadSize = 6;
  static constexpr unsigned kUpTimeHeadSize = 14;
  static constexpr BYTE kHeadKindUpTime = 1;

  CTelegramRecord(const BYTE* bytes, unsigned length) : bytes_(bytes), length_(length) {}

  // The whole record, head included.
  const BYTE* Bytes() const { return bytes_; }
  unsigned Length() const { return length_; }
  BYTE Role() const { return bytes_[4]; }
  BYTE HeadKind() const { return bytes_[5]; }
  bool HasUpTime() const { return HeadKind() == kHeadKindUpTime; }
  // The protocol's up-time; 0 for a plain head.
  std::uint64_t UpTime() const;
  // The telegram after the head its kind gives.
  const BYTE* Payload() const { return bytes_ + HeadSize(); }
  unsigned PayloadLength() const { return length_ - HeadSize(); }
  unsigned HeadSize() const { return HasUpTime() ? kUpTimeHeadSize : kPlainHeadSize; }

 private:
  const BYTE* bytes_;
  unsigned length_;
};

}  // namespace kelo::parsers
