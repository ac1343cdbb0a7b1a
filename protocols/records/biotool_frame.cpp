#include "protocols/records/biotool_frame.h"

namespace kelo::biotool {

BYTE Sum8(std::span<const BYTE> bytes) {
  BYTE sum = 0;
  for (BYTE b : bytes) sum = static_cast<BYTE>(sum + b);
  return sum;
}

std::array<BYTE, 6> Command(CommandCode code) {
  std::array<BYTE, 6> frame{kStart1, kStart2, 0x00, 0x06, code, 0};
  frame[5] = Sum8(std::span<const BYTE>(frame.data(), 5));
  return frame;
}

AnswerCheck CheckAnswer(std::span<const BYTE> bytes) {
  if (bytes.size() >= 1 && bytes[0] != kStart1) return {AnswerStatus::kWrong, 0};
  if (bytes.size() >= 2 && bytes[1] != kStart2) return {AnswerStatus::kWrong, 0};
  if (bytes.size() < kHeadLength) return {AnswerStatus::kIncomplete, 0};
  ULONG length = (ULONG{bytes[2]} << 8) | bytes[3];
  if (length < kMinFrameLength || length > kMaxFrameLength) return {AnswerStatus::kWrong, 0};
  if (bytes.size() < length) return {AnswerStatus::kIncomplete, length};
  if (bytes[length - 1] != Sum8(bytes.first(length - 1))) return {AnswerStatus::kWrong, length};
  return {AnswerStatus::kValid, length};
}

}  // namespace kelo::biotool
