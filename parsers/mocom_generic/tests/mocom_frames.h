// Frames of the Mocom link built from their layout, for the tests: 97
// bytes of text, the check sum byte and a line feed.
#pragma once

#include <cstdio>
#include <string>

namespace kelo::parsers::mocom::testing {

enum class Sum { kPlain, kXor, kWrong };

struct Fields {
  std::string device = " BRAVO1 ";  // 8 characters
  unsigned futura_cycle = 0;
  unsigned millenium_cycle = 0;
  unsigned program = 1;
  unsigned group = 9;
  unsigned error = 0;
  // Four hex digits each, low byte first, as the device sends them.
  std::string sensors[5] = {"0000", "0000", "0000", "0000", "0000"};
  unsigned phase = 0;
  Sum sum = Sum::kPlain;
};

inline std::string Hex2(unsigned value) {
  char text[3];
  std::snprintf(text, sizeof(text), "%02X", value & 0xFF);
  return text;
}
inline std::string LittleEndian(unsigned value) { return Hex2(value) + Hex2(value >> 8); }

inline std::string Frame(const Fields& f) {
  std::string text = "S" + f.device + LittleEndian(f.futura_cycle) + LittleEndian(f.millenium_cycle) +
                     Hex2(f.program) + Hex2(f.group) + std::string(12, '0') + Hex2(f.error);
  for (const std::string& sensor : f.sensors) text += sensor;
  text += "00" + Hex2(f.phase) + std::string(38, '0');
  unsigned char sum = 0;
  for (char c : text) sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(c));
  if (f.sum == Sum::kXor) sum ^= 0x0A;
  if (f.sum == Sum::kWrong) sum = static_cast<unsigned char>(sum + 1);
  return text + static_cast<char>(sum) + "\n";
}

}  // namespace kelo::parsers::mocom::testing
