// CJumoRecord: a view of one complete record of the Jumo poll (see
// CParseDataJumo) in the parser's buffer, valid while the buffer is not
// changed. Register reads are bounded by what the block holds: the smaller
// of the answer's byte count and the bytes the record has behind the head.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/base/wintypes.h"

namespace kelo::parsers::jumo {

class CJumoRecord {
 public:
  static constexpr unsigned kUpTimeOffset = 5;
  static constexpr unsigned kFirstRegisterOffset = 13;
  static constexpr unsigned kByteCountOffset = 17;
  static constexpr unsigned kRegistersOffset = 18;

  // Requires length >= kRegistersOffset bytes at bytes.
  CJumoRecord(const BYTE* bytes, unsigned length) : bytes_(bytes) {
    const unsigned behind_head = length - kRegistersOffset;
    const unsigned count = bytes[kByteCountOffset];
    held_ = count < behind_head ? count : behind_head;
  }

  std::uint64_t UpTime() const {
    std::uint64_t value = 0;
    for (unsigned i = kUpTimeOffset + 8; i > kUpTimeOffset; --i) value = (value << 8) | bytes_[i - 1];
    return value;
  }
  unsigned FirstRegister() const {
    return bytes_[kFirstRegisterOffset] | (static_cast<unsigned>(bytes_[kFirstRegisterOffset + 1]) << 8);
  }
  // Whether the block holds registers first to last.
  bool Holds(unsigned first, unsigned last) const { return first <= last && 2 * (last + 1) <= held_; }
  // Register i (big-endian); requires Holds(i, i).
  std::uint16_t Register(unsigned i) const {
    const BYTE* at = bytes_ + kRegistersOffset + 2 * i;
    return static_cast<std::uint16_t>((at[0] << 8) | at[1]);
  }
  // The float of registers i (low half) and i + 1 (high half).
  std::optional<float> Float(unsigned i) const {
    if (!Holds(i, i + 1)) return std::nullopt;
    const std::uint32_t bits = (static_cast<std::uint32_t>(Register(i + 1)) << 16) | Register(i);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // The bytes from register i to the first zero byte or the block's end.
  std::string Text(unsigned i) const {
    std::string text;
    for (unsigned at = 2 * i; at < held_ && bytes_[kRegistersOffset + at] != 0; ++at) {
      text += static_cast<char>(bytes_[kRegistersOffset + at]);
    }
    return text;
  }

 private:
  const BYTE* bytes_;
  unsigned held_;  // register bytes the block holds
};

}  // namespace kelo::parsers::jumo
