// Pcs replies built from their layout, for the tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "parsers/tuttnauer_systec/testing/tuttnauer_packets.h"

namespace kelo::parsers::tuttnauer::pcs::testing {

using kelo::parsers::tuttnauer::testing::Hex;
using kelo::parsers::tuttnauer::testing::Packet;

struct Reply {
  unsigned program = 0;
  unsigned cycle_state = 0;
  // (value number, 16-bit value), four of them.
  std::pair<unsigned, unsigned> readings[4] = {{10, 0}, {11, 0}, {13, 0}, {12, 0}};
};

inline std::string ReplyPacket(const Reply& r) {
  std::string packet = {'\xFE', '\xFE', '\xFE', '\x05', '\x1D', '\x30'};
  auto put = [&](unsigned value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
      packet.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
  };
  packet += "\x19\x03";
  put(r.program, 4);
  packet += "\x19\x02";
  put(r.cycle_state, 4);
  for (const auto& [number, value] : r.readings) {
    packet.push_back('\x12');
    packet.push_back(static_cast<char>(number));
    put(value, 2);
  }
  unsigned sum = 0;
  for (std::size_t i = 5; i < packet.size(); ++i) sum += static_cast<unsigned char>(packet[i]);
  packet.push_back(static_cast<char>(sum & 0xFF));
  return packet;
}

// A running reply of the values every model type but 1 asks for:
// Sensor02, Sensor03, Sensor01, Sensor04.
inline std::string Running(unsigned state, unsigned s2, unsigned s3, unsigned s1, unsigned s4, unsigned program = 0) {
  return ReplyPacket({.program = program, .cycle_state = state, .readings = {{10, s2}, {11, s3}, {13, s1}, {12, s4}}});
}

inline const std::string kAsk = "FE FE FE 01 0D 30 19 03 19 02 12 0A 12 0B 12 0D 12 0C DD";
inline const std::string kAskModel1 = "FE FE FE 01 0D 30 19 03 19 02 12 02 12 05 12 01 12 04 BB";

}  // namespace kelo::parsers::tuttnauer::pcs::testing
