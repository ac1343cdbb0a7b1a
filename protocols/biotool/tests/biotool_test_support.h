// Helpers of the Biotool tests: answer frames as a device sends them and the
// records the state hands on for them.
#pragma once

#include "protocols/records/biotool_frame.h"
#include "protocols/biotool/protocol_state_biotool.h"
#include "protocols/testing/dialogue.h"

namespace biotool_test {

using kelo::protocol_testing::Bytes;

inline Bytes Frame(const Bytes& payload) {
  size_t length = payload.size() + 5;
  Bytes f{0xA5, 0xF0, static_cast<BYTE>(length >> 8), static_cast<BYTE>(length)};
  f.insert(f.end(), payload.begin(), payload.end());
  f.push_back(kelo::biotool::Sum8(f));
  return f;
}

// An answer of `length` bytes whose byte `flag_at` holds `flag`, the rest filled by position.
inline Bytes Answer(size_t length, size_t flag_at, BYTE flag) {
  Bytes payload(length - 5);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<BYTE>(0x30 + i);
  if (flag_at >= 4 && flag_at - 4 < payload.size()) payload[flag_at - 4] = flag;
  return Frame(payload);
}
inline Bytes Identify(BYTE active) { return Answer(24, 19, active); }
inline Bytes Read(BYTE active) { return Answer(30, 21, active); }
inline const Bytes kProtocolAnswer = Frame({'P', 'R', 'O', 0x10, 0x00, 0xFF});

inline Bytes CommandBytes(kelo::biotool::CommandCode code) {
  auto c = kelo::biotool::Command(code);
  return Bytes(c.begin(), c.end());
}
inline const Bytes kIdentify = CommandBytes(kelo::biotool::kIdentify);
inline const Bytes kRead = CommandBytes(kelo::biotool::kRead);
inline const Bytes kProtocol = CommandBytes(kelo::biotool::kProtocol);

// The record of an answer taken at the given 64-bit tick.
inline Bytes Record(BYTE kind, ULONGLONG tick, const Bytes& frame) {
  size_t total = frame.size() + 14;
  Bytes r{0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 1};
  ULONGLONG hundredths = tick / 10;
  for (int i = 0; i < 8; ++i) r.push_back(static_cast<BYTE>(hundredths >> (8 * i)));
  r.push_back(kind);
  r.insert(r.end(), frame.begin(), frame.end());
  return r;
}

}  // namespace biotool_test
