// OvenRecords: the 23-byte records of a Heraeus Box oven laid out byte by
// byte as the parser reads them, so the parser's tests need no protocol.
// The fixture file of the golden period is made by the protocol and checked
// there; the parser's tests check that this builder makes the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parsers/heraeus_printout/token_heraeus.h"

namespace kelo::parsers::heraeus::testing {

// Raw temperatures in 1/32 degree, as the oven answers them.
constexpr unsigned Raw(double celsius) { return static_cast<unsigned>(celsius * 32); }

struct OvenValues {
  unsigned actual = Raw(120);
  unsigned set = Raw(120);
  std::uint8_t third = 50;
  std::uint64_t next_after_ms = 1000;  // until the next polling pass begins
};

// The up-time of the first pass, in hundredths: the protocol's clock stands
// half a second before the 32-bit millisecond tick wraps, as in the fixture.
inline constexpr std::uint64_t kFirstUpTime = 429496680;

// Head 0xFEED and the length (both little-endian), model byte (0: Box),
// version 1, the up-time (64 bits, little-endian), the first answer byte of
// each read: one, two (actual, big-endian), two (set, big-endian), three
// (unused), one (the third value).
inline std::string OvenRecord(const OvenValues& values, std::uint64_t up_time) {
  std::string record = {'\xED', '\xFE', static_cast<char>(kRecordLength), 0, 0, 1};
  for (unsigned i = 0; i < 8; ++i) record.push_back(static_cast<char>(up_time >> (8 * i)));
  record += {0, static_cast<char>(values.actual >> 8), static_cast<char>(values.actual),
             static_cast<char>(values.set >> 8), static_cast<char>(values.set), 0, 0, 0,
             static_cast<char>(values.third)};
  return record;
}

// The records of these polling passes, one after another.
inline std::string OvenRecords(const std::vector<OvenValues>& passes) {
  std::string records;
  std::uint64_t up_time = kFirstUpTime;
  for (const OvenValues& values : passes) {
    records += OvenRecord(values, up_time);
    up_time += values.next_after_ms / 10;
  }
  return records;
}

}  // namespace kelo::parsers::heraeus::testing
