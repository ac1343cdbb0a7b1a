// Answers as a Mike3 controller sends them and records as the parser gets them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "protocols/mike3/protocol_state_mike3.h"
#include "protocols/testing/dialogue.h"

namespace kelo::mike3 {

namespace mike3_test {

using kelo::protocol_testing::Bytes;

inline const Bytes kAck{0x10, 0x06, 0x01};

// 10 06 01, the data with each 0x10 doubled, the 8-bit sum of the data.
inline Bytes Answer(const Bytes& data) {
  Bytes wire = kAck;
  BYTE sum = 0;
  for (BYTE b : data) {
    wire.push_back(b);
    if (b == 0x10) wire.push_back(b);
    sum = static_cast<BYTE>(sum + b);
  }
  wire.push_back(sum);
  return wire;
}

// Data bytes first + i, i = 0 .. length - 1.
inline Bytes Counting(size_t length, BYTE first) {
  Bytes data(length);
  for (size_t i = 0; i < length; ++i) data[i] = static_cast<BYTE>(first + i);
  return data;
}

// The operating data of a controller with the given four firmware characters.
inline Bytes OperatingData(const char* firmware) {
  Bytes data = Counting(15, 0x20);
  for (int i = 0; i < 4; ++i) data[7 + i] = static_cast<BYTE>(firmware[i]);
  return data;
}

inline Bytes OperatingState(BYTE programme) {
  Bytes data = Counting(33, 0x40);
  data[1] = programme;
  return data;
}

// The up-time of a record made `elapsed` ms after a state driver started at
// `start`: its tick count in hundredths of a second.
inline ULONGLONG UptimeAt(ULONGLONG elapsed,
                          ULONGLONG start = kelo::protocol_testing::StateDriver::kDefaultStartTick) {
  return (start + elapsed) / 10;
}

// The up-time a record carries: bytes 5 to 12, low byte first.
inline ULONGLONG UptimeOf(const Bytes& record) {
  ULONGLONG uptime = 0;
  for (size_t i = 13; i > 5 && i <= record.size(); --i) uptime = uptime << 8 | record[i - 1];
  return uptime;
}

// 47 bytes: 5 zero, the up-time, the kind, then the pieces one after the
// other (each a data block and the offsets of its fields of the given
// width, swapped).
struct Piece {
  Bytes data;
  std::initializer_list<size_t> fields;
  int width;
};
inline Bytes Record(BYTE kind, ULONGLONG uptime, std::initializer_list<Piece> pieces) {
  Bytes record(47, 0);
  for (size_t i = 5; i < 13; ++i, uptime >>= 8) record[i] = static_cast<BYTE>(uptime & 0xFF);
  record[13] = kind;
  size_t at = 14;
  for (const Piece& p : pieces) {
    Bytes d = p.data;
    for (size_t f : p.fields) {
      for (int i = 0, j = p.width - 1; i < j; ++i, --j) std::swap(d[f + i], d[f + j]);
    }
    std::copy(d.begin(), d.end(), record.begin() + at);
    at += d.size();
  }
  return record;
}

}  // namespace mike3_test

}  // namespace kelo::mike3
