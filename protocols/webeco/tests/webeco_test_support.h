// What the Webeco tests share: the requests of the round, the device's
// answers and the record they make.
#pragma once

#include <algorithm>
#include <cstdint>

#include "protocols/testing/dialogue.h"
#include "protocols/webeco/crc16_ccitt.h"

namespace kelo::webeco {

namespace webeco_test {

using kelo::protocol_testing::Bytes;

// The requests of the round, as the device receives them.
inline const Bytes kRequests[10] = {
    {0x29, 0x02, 0x00, 0x02, 0x13, 0x09, 0x90}, {0x29, 0x02, 0x00, 0x01, 0xBC, 0x18, 0xC6},
    {0x29, 0x06, 0x00, 0x03, 0x20, 0xF6, 0x60}, {0x29, 0x06, 0x00, 0x03, 0x21, 0xE6, 0x41},
    {0x29, 0x06, 0x00, 0x03, 0xC0, 0x0B, 0x4E}, {0x29, 0x06, 0x00, 0x03, 0xC3, 0x3B, 0x2D},
    {0x29, 0x06, 0x00, 0x03, 0xC1, 0x1B, 0x6F}, {0x29, 0x06, 0x00, 0x03, 0xC2, 0x2B, 0x0C},
    {0x29, 0x06, 0x00, 0x03, 0xC4, 0x4B, 0xCA}, {0x29, 0x06, 0x00, 0x03, 0xC5, 0x5B, 0xEB},
};
inline const WORD kAddresses[10] = {531, 444, 800, 801, 960, 963, 961, 962, 964, 965};

inline Bytes WithCrc(Bytes data) {
  WORD crc = CCrc16Ccitt::Compute(data.data(), static_cast<ULONG>(data.size()));
  data.push_back(static_cast<BYTE>(crc >> 8));
  data.push_back(static_cast<BYTE>(crc));
  return data;
}

// The device's value for step i: one byte for a flag, four for a register.
inline Bytes Value(int i) {
  if (i < 2) return {static_cast<BYTE>(i == 0 ? 0x01 : 0x80)};
  return {static_cast<BYTE>(0x10 * i), static_cast<BYTE>(i), 0xA5, static_cast<BYTE>(0xF0 + i)};
}
inline Bytes Answer(int i) { return WithCrc(Value(i)); }
inline Bytes Slice(const Bytes& b, size_t from, size_t to = SIZE_MAX) {
  return Bytes(b.begin() + from, b.begin() + std::min(to, b.size()));
}

// The record of the steps answered so far, up-time zero.
inline Bytes Record(int answered = 10) {
  Bytes r(93, 0);
  r[0] = 0xED, r[1] = 0xFE, r[2] = 93, r[4] = 1;
  int k = std::min(answered, 2), m = std::max(answered - 2, 0);
  r[13] = static_cast<BYTE>(k);
  r[30] = static_cast<BYTE>(m);
  for (int i = 0; i < answered; ++i) {
    size_t at = i < 2 ? 15 + 3 * i : 32 + 6 * (i - 2);
    r[at] = static_cast<BYTE>(kAddresses[i]), r[at + 1] = static_cast<BYTE>(kAddresses[i] >> 8);
    Bytes v = Value(i);
    std::copy(v.begin(), v.end(), r.begin() + at + 2);
  }
  BYTE sum = 0;
  for (int i = 0; i < 92; ++i) sum = static_cast<BYTE>(sum + r[i]);
  r[92] = sum;
  return r;
}

// The record with its up-time bytes zero and taken out of the sum.
inline Bytes WithoutUptime(Bytes record) {
  if (record.size() != 93) return record;
  for (int b = 5; b < 13; ++b) record[92] = static_cast<BYTE>(record[92] - record[b]), record[b] = 0;
  return record;
}

}  // namespace webeco_test

}  // namespace kelo::webeco
