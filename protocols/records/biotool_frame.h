// The Biotool wire format: 0xA5 0xF0, the total frame length (high byte
// first), the payload and an 8-bit sum of all bytes before it. Commands are
// frames with a one-byte payload.
#pragma once

#include <array>
#include <span>

#include "platform/base/wintypes.h"

namespace kelo::biotool {

inline constexpr BYTE kStart1 = 0xA5, kStart2 = 0xF0;
inline constexpr ULONG kHeadLength = 4;
// Head and check byte: an answer without payload.
inline constexpr ULONG kMinFrameLength = kHeadLength + 1;
// A record carries its total length, 14 bytes of head included, in 16 bits.
inline constexpr ULONG kMaxFrameLength = 0xFFFF - 14;

enum CommandCode : BYTE { kIdentify = 0x49, kRead = 0x52, kProtocol = 0x50 };

std::array<BYTE, 6> Command(CommandCode code);

enum class AnswerStatus {
  kIncomplete,  // a prefix of a frame that may still become one
  kValid,       // a frame of `length` bytes with its check byte right
  kWrong,       // not the start of a frame, an impossible length or a bad check byte
};

struct AnswerCheck {
  AnswerStatus status;
  ULONG length;
};

// Looks at the frame at the start of the bytes; bytes after its declared
// length are not part of it.
AnswerCheck CheckAnswer(std::span<const BYTE> bytes);

BYTE Sum8(std::span<const BYTE> bytes);

}  // namespace kelo::biotool
