// Cat replies built from their items, for the tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "parsers/tuttnauer_systec/testing/tuttnauer_packets.h"

namespace kelo::parsers::tuttnauer::cat::testing {

using kelo::parsers::tuttnauer::testing::Hex;
using kelo::parsers::tuttnauer::testing::Packet;

// A reply of the command with (number, value) items of `size` bytes.
inline std::string Reply(unsigned command, std::initializer_list<std::pair<unsigned, unsigned>> items) {
  const unsigned size = command == 0x3C ? 2 : 3;
  std::vector<unsigned> data = {0xB9, command, static_cast<unsigned>(items.size())};
  for (const auto& [number, value] : items) {
    data.push_back(number);
    if (size == 3) data.push_back(value >> 8);
    data.push_back(value & 0xFF);
  }
  return Packet(data, 0x07);
}

struct State {
  unsigned program = 0;
  unsigned cycle_state = 0;
  unsigned error = 0;
  unsigned sterilised = 0;
};

// Byte flags as model types 0, 1, 3 and 4 send them (flags 15 and 17).
inline std::string ByteFlagsReply(const State& s) {
  return Reply(0x3C, {{0, s.program}, {2, 0}, {4, s.cycle_state}, {6, 0}, {15, s.error}, {17, s.sterilised}});
}
inline std::string Flags(unsigned counter) { return Reply(0x2D, {{0, counter}}); }
inline std::string Parameters(unsigned value) { return Reply(0x28, {{13, value}}); }
inline std::string AnalogInputs(std::initializer_list<std::pair<unsigned, unsigned>> inputs) {
  return Reply(0x0F, inputs);
}

// The requests of model type 0, byte for byte as the device expects them.
inline const std::string kAskByteFlags = "FE FE FE 01 09 B9 3C 06 00 02 04 06 0F 11 27";
inline const std::string kAskFlags = "FE FE FE 01 04 B9 2D 01 00 E7";
inline const std::string kAskParameters = "FE FE FE 01 04 B9 28 01 0D EF";
inline const std::string kAskAnalogInputs = "FE FE FE 01 0B B9 0F 08 03 04 05 06 07 08 09 0B 05";

}  // namespace kelo::parsers::tuttnauer::cat::testing
