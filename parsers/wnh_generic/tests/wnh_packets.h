// Packets of the W&H link built from their layouts, for the tests.
#pragma once

#include <string>

namespace kelo::parsers::wnh::testing {

inline const std::string kCrLf = "\r\n";

inline std::string DeviceIdPacket(unsigned year_byte, unsigned serial) {
  return std::string{'C', '\0', '\x01', static_cast<char>(year_byte), static_cast<char>(serial >> 8),
                     static_cast<char>(serial & 0xFF)} +
         kCrLf;
}

struct Data {
  unsigned program = 4;
  unsigned phase = 2;
  unsigned reading1 = 0;
  unsigned reading2 = 0;
  unsigned reading3 = 0;
  int reading4 = 0;
};

inline std::string DataPacket(const Data& d) {
  std::string packet(22, '\0');
  for (unsigned block : {0u, 5u, 10u, 15u}) packet[block] = 'C';
  auto put16 = [&](unsigned offset, unsigned value) {
    packet[offset] = static_cast<char>((value >> 8) & 0xFF);
    packet[offset + 1] = static_cast<char>(value & 0xFF);
  };
  packet[1] = static_cast<char>(d.program);
  packet[2] = static_cast<char>(d.phase);
  put16(3, d.reading1);
  put16(8, d.reading3);
  put16(13, d.reading2);
  packet[18] = static_cast<char>(d.reading4 < 0 ? 0x80 : 0x00);
  packet[19] = static_cast<char>(d.reading4 < 0 ? -d.reading4 : d.reading4);
  packet.replace(20, 2, kCrLf);
  return packet;
}

inline std::string EndPacket() { return std::string{'C', '\0', '\0', 'E', 'C'} + kCrLf; }
inline std::string AlarmPacket(unsigned code) {
  return std::string{'C', '\0', '\0', 'A', static_cast<char>(code)} + kCrLf;
}

}  // namespace kelo::parsers::wnh::testing
