// Builders of Sterrad NX messages and records for the tests, from the
// device's layout: little-endian numbers, a 12-byte record head with the
// payload count at offset 4, UTF-16LE texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kelo::parsers::sterradnx::testing {

inline std::string U32(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return bytes;
}

// A record of the class and type around the payload; `count` is the
// payload count the head announces (the payload's size unless told).
inline std::string Record(char record_class, unsigned type, const std::string& payload, int count = -1) {
  const unsigned n = count < 0 ? static_cast<unsigned>(payload.size()) : static_cast<unsigned>(count);
  std::string head = {record_class, static_cast<char>(type), 0, 0, static_cast<char>(n & 0xFF),
                      static_cast<char>(n >> 8), 0, 0, 0, 0, 0, 0};
  return head + payload;
}

inline std::string NumberRecord(char record_class, unsigned type, std::uint32_t value) {
  return Record(record_class, type, U32(value));
}

inline std::string TextRecord(char record_class, unsigned type, const std::u16string& text) {
  std::string payload;
  for (char16_t c : text) {
    payload.push_back(static_cast<char>(c & 0xFF));
    payload.push_back(static_cast<char>(c >> 8));
  }
  return Record(record_class, type, payload);
}

// Sensor01 .. Sensor09 in that order.
using Readings = std::array<std::int32_t, 9>;

// A measurement of type 1 (nine readings) or type 2 (no Sensor09), 56 bytes.
inline std::string Measurement(unsigned type, std::uint32_t phase, std::uint32_t time, const Readings& r) {
  std::string payload = U32(phase);
  auto add = [&](std::int32_t value) { payload += U32(static_cast<std::uint32_t>(value)); };
  if (type == 1) {
    add(static_cast<std::int32_t>(time));
    for (int sensor : {1, 2, 3, 4, 8, 5, 6, 9, 7}) add(r[sensor - 1]);
  } else {
    payload += U32(0);
    add(static_cast<std::int32_t>(time));
    for (int sensor : {1, 2, 3, 4, 8, 5, 6, 7}) add(r[sensor - 1]);
  }
  return Record('O', type, payload);
}

// Header with the total length, the records, the trailer.
inline std::string MessageWithTotal(std::uint32_t total, const std::string& records) {
  return "NE" + U32(total) + std::string(4, '\0') + records + std::string("\0\0\r\n", 4);
}

inline std::string Message(const std::string& records) {
  return MessageWithTotal(static_cast<std::uint32_t>(14 + records.size()), records);
}

}  // namespace kelo::parsers::sterradnx::testing
