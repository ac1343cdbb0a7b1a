// Cefla status frames built from their layout, for the tests: fields are
// written at their offsets as hexadecimal text (a swapped 16-bit field low
// byte first), a long frame gets its sum and line feed, a short one its
// line feed.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace kelo::parsers::cefla::testing {

struct Frame {
  std::string serial = "CF000042";
  unsigned cycles_ok = 0x0064;
  unsigned cycles_total = 0x0102;
  unsigned program = 8;
  std::string clock = "291226100000";  // ddMMyyHHmmss
  std::string code = "0000";
  unsigned phase = 0;
  // Further swapped 16-bit fields by offset (T1 at 41, pressure at 57, ...).
  std::initializer_list<std::pair<unsigned, unsigned>> words = {};
  // Raw characters by offset, written last.
  std::initializer_list<std::pair<unsigned, std::string>> raw = {};
  bool is_long = true;
  int sum_error = 0;
};

// "1234" for 0x3412: the low byte's two characters first.
inline std::string Swapped(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof(text), "%02X%02X", value & 0xFF, (value >> 8) & 0xFF);
  return text;
}

inline std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof(text), "%0*X", digits, value);
  return text;
}

inline std::string FrameBytes(const Frame& f) {
  std::string frame(f.is_long ? 166 : 164, '0');
  frame[0] = 'S';
  auto put = [&frame](unsigned offset, const std::string& text) { frame.replace(offset, text.size(), text); };
  put(1, f.serial);
  put(9, Swapped(f.cycles_ok));
  put(13, Swapped(f.cycles_total));
  put(17, Hex(f.program, 2));
  put(23, f.clock);
  put(37, f.code);
  put(137, Hex(f.phase, 4));
  for (const auto& [offset, value] : f.words) put(offset, Swapped(value));
  put(162, "I");
  for (const auto& [offset, text] : f.raw) put(offset, text);
  if (!f.is_long) {
    frame[163] = '\n';
    return frame;
  }
  frame[163] = 'T';
  unsigned sum = 0;
  for (int i = 0; i < 164; ++i) sum += static_cast<unsigned char>(frame[i]);
  frame[164] = static_cast<char>((sum + f.sum_error) & 0xFF);
  frame[165] = '\n';
  return frame;
}

}  // namespace kelo::parsers::cefla::testing
