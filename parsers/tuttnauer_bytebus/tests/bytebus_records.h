// For the ByteBus parser's tests: records as the protocol module hands them
// on, built from their fields (the golden streams come from
// fixtures/make_fixtures.py instead).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kelo::parsers::tuttnauer::testing {

// The length counts the six head bytes and stands low byte first. A link start has a block of one
// byte, so its record is ED FE 07 00 01 01 70.
inline std::string Record(const std::string& block) {
  const std::size_t length = block.size() + 6;
  std::string head{'\xED', '\xFE', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), 1, 1};
  return head + block;
}

// High byte first, unlike the length in the head: 4711 gives 12 67.
inline std::string Word(unsigned value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }

inline std::string Long(std::uint32_t value) { return Word(value >> 16) + Word(value & 0xFFFF); }

// The float's bits are copied unchanged and sent high byte first: 1.0 gives 3F 80 00 00.
inline std::string Real(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return Long(bits);
}

// `width` bytes: the text, then zeros.
inline std::string Text(const std::string& text, std::size_t width) {
  // Cutting first keeps the subtraction below from going under zero when the text is too long.
  std::string field = text.substr(0, width);
  return field + std::string(width - field.size(), '\0');
}

struct When {
  int year = 2021, month = 4, day = 3, hour = 10, minute = 15, second = 0;
};

// Seven bytes, time before day, month and year: the default When gives 0A 0F 00 03 04 07 E5.
// Nothing is checked, so tests can write month 13 or hour 24.
inline std::string Date(When w) {
  return std::string{static_cast<char>(w.hour), static_cast<char>(w.minute), static_cast<char>(w.second),
                     static_cast<char>(w.day), static_cast<char>(w.month)} +
         Word(static_cast<unsigned>(w.year));
}

// In the order of the record: pressure, seconds, temperature.
struct Reading {
  float a, b, c;
};

// A sample block: the command, the stated count, `gap` bytes, the samples.
inline std::string SampleRecord(char command, const std::vector<Reading>& readings, unsigned gap,
                                unsigned stated_count) {
  // The stated count is independent of the readings, so that a test can state more than the block
  // holds.
  std::string block = std::string(1, command) + Word(stated_count) + std::string(gap, '\0');
  for (const Reading& r : readings) block += Real(r.a) + Real(r.b) + Real(r.c);
  return Record(block);
}

inline std::string Realtime(const std::vector<Reading>& readings) {
  return SampleRecord('\x73', readings, 1, static_cast<unsigned>(readings.size()));
}

// The fields add up to 1 + 10 + 2 + 20 + 7 + 2 + 4 = 46 bytes, the least that is read as the long
// form.
inline std::string StartLong(const std::string& serial, unsigned mark, const std::string& program, When when,
                             std::uint32_t counter) {
  return Record("\x71" + Text(serial, 10) + Word(mark) + Text(program, 20) + Date(when) + std::string(2, '\0') +
                Long(counter));
}

inline std::string StartShort(const std::string& program, When when, std::uint32_t counter) {
  std::string block = "\x71" + Text(program, 20) + Date(when) + std::string(2, '\0') + Long(counter);
  // The 34 bytes of fields are filled up to 45, one byte short of the long form.
  return Record(block + std::string(45 - block.size(), '\0'));
}

// Twelve bytes, with the result code at offset 8 and the error code at 11.
inline std::string Stop(When when, unsigned result, unsigned error) {
  return Record("\x72" + Date(when) + std::string(1, static_cast<char>(result)) + std::string(2, '\0') +
                std::string(1, static_cast<char>(error)));
}

inline std::string LogRead() { return Record("\x83"); }
inline std::string LinkStart() { return Record("\x70"); }

// The count of this record's lines is a word, the count of the whole report a single byte. Lines
// take 45 bytes each, and longer ones are cut.
inline std::string Report(const std::vector<std::string>& lines, unsigned in_all) {
  std::string block = "\x74" + Word(static_cast<unsigned>(lines.size())) + std::string(1, static_cast<char>(in_all));
  for (const std::string& line : lines) block += Text(line, 45);
  return Record(block);
}

}  // namespace kelo::parsers::tuttnauer::testing
