// Records of the Sirona protocol modules, for the tests, built from their
// layout: the head (ED FE, length, type, up-time in hundredths of a
// second), the status record's fields and the message records' text. The
// real value poll's records reach the parser in the serial runs of the
// Sirona device modules.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kelo::parsers::sirona::testing {

enum MessageType : unsigned {
  kLineMessage = 3,
  kTextMessage = 4,
};

struct Status {
  unsigned kind = 1;
  unsigned status = 0;
  unsigned error = 0;  // kinds 2 and 3
  unsigned reading1 = 0;
  unsigned reading2 = 0;
  unsigned program = 0;
  unsigned variant = 0;
  std::uint32_t counter = 0;
  std::uint32_t serial = 0;
  bool test2 = false;
  std::uint64_t time = 0;  // hundredths of a second
};

// ED FE, the length, the type and the up-time.
inline std::string RecordHead(unsigned length, unsigned type, std::uint64_t time) {
  std::string head{'\xED', '\xFE', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                   static_cast<char>(type)};
  for (int i = 0; i < 8; ++i) head.push_back(static_cast<char>(time >> (8 * i)));
  return head;
}

// The 37-byte status record with its 8-bit sum; kind 2 counts its serial
// number in bytes, the other kinds in two-digit bytes.
inline std::string StatusRecord(const Status& s) {
  std::string record = RecordHead(37, s.kind == 1 ? 0 : 1, s.time);
  record.resize(37, '\0');
  auto put = [&](unsigned offset, unsigned value) { record[offset] = static_cast<char>(value & 0xFF); };
  put(13, s.kind);
  put(15, s.reading1 >> 8);
  put(16, s.reading1);
  put(21, s.reading2 >> 8);
  put(22, s.reading2);
  put(23, s.program);
  put(24, s.variant);
  put(25, s.counter % 100);
  put(26, s.counter / 100 % 100);
  put(27, s.counter / 10000);
  put(28, s.error);
  for (unsigned i = 0; i < 3; ++i) {
    put(31 + i, s.kind == 2 ? s.serial >> (8 * i) : s.serial / (i == 0 ? 1 : i == 1 ? 100 : 10000) % 100);
  }
  put(34, s.status);
  put(35, s.test2 ? 0x80 : 0);
  unsigned sum = 0;
  for (unsigned i = 0; i < 36; ++i) sum += static_cast<unsigned char>(record[i]);
  put(36, sum);
  return record;
}

// A message record of type 3 (its last byte is no text) or 4.
inline std::string MessageRecord(MessageType type, const std::string& run, std::uint64_t time = 0) {
  return RecordHead(static_cast<unsigned>(13 + run.size()), type, time) + run;
}

// A head of the given length and type followed by `body` bytes of 0x11.
inline std::string Head(unsigned length, unsigned type, std::size_t body) {
  return RecordHead(length, type, 0).substr(0, 5) + std::string(body, '\x11');
}

}  // namespace kelo::parsers::sirona::testing
