// Packets of the Melag protocol built byte by byte from their layouts, for
// the tests: each fixed-length packet gets its XOR check.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace kelo::parsers::melag::testing {

// Overwrites the last byte with the XOR of all bytes after the first, so the packet must already
// have its full length. For 01 51 11 00 00 05 the check is 0x45.
inline std::string WithChecksum(std::string packet) {
  unsigned char sum = 0;
  for (std::size_t i = 1; i + 1 < packet.size(); ++i) sum ^= static_cast<unsigned char>(packet[i]);
  packet.back() = static_cast<char>(sum);
  return packet;
}

// High byte first: 1234 is 0x04D2 and goes in as 04 D2. The caller keeps offset + 1 inside the
// packet.
inline void PutU16(std::string& packet, std::size_t offset, unsigned value) {
  packet[offset] = static_cast<char>((value >> 8) & 0xFF);
  packet[offset + 1] = static_cast<char>(value & 0xFF);
}

inline void PutU32(std::string& packet, std::size_t offset, std::uint32_t value) {
  PutU16(packet, offset, value >> 16);
  PutU16(packet, offset + 2, value & 0xFFFF);
}

inline void PutFloat(std::string& packet, std::size_t offset, float value) {
  std::uint32_t bits = 0;
  // Copies the bit pattern instead of converting the number: 1.0f becomes 3F 80 00 00.
  std::memcpy(&bits, &value, sizeof(bits));
  PutU32(packet, offset, bits);
}

// The tests use designated initializers, which C++ wants in member order, so moving a member
// breaks them.
struct Data {
  unsigned program = 0x20;  // byte 84: running, program 0
  unsigned error = 0;
  unsigned minutes = 0;
  unsigned seconds = 0;
  std::string stage = "START";
  // Raw values by offset (4, 6, 8, 16 are read).
  std::initializer_list<std::pair<unsigned, unsigned>> raw = {};
};

inline std::string DataPacket(const Data& data) {
  std::string packet(89, '\0');
  packet[0] = 0x01;
  packet[1] = 'A';
  for (const auto& [offset, value] : data.raw) PutU16(packet, offset, value);
  std::string stage = data.stage.substr(0, 20);
  // Exactly 20 bytes have to replace 20, or the fields from byte 84 on would shift.
  stage.resize(20, ' ');
  packet.replace(43, 20, stage);
  packet[84] = static_cast<char>(data.program);
  packet[85] = static_cast<char>(data.error);
  packet[86] = static_cast<char>(data.minutes);
  packet[87] = static_cast<char>(data.seconds);
  return WithChecksum(packet);
}

inline std::string CycleCounterPacket(std::uint32_t counter) {
  std::string packet(33, '\0');
  packet[0] = 0x01;
  packet[1] = 'G';
  PutU32(packet, 6, counter);
  return WithChecksum(packet);
}

// subtype 0x11 device number, 0x10 manufacturing year.
inline std::string IdentityPacket(unsigned subtype, unsigned value) {
  std::string packet(7, '\0');
  packet[0] = 0x01;
  packet[1] = 'Q';
  packet[2] = static_cast<char>(subtype);
  PutU16(packet, 4, value);
  return WithChecksum(packet);
}

// A raw value is calibrated as (offset + raw) x scale: offset 4, raw 7 and scale 0.5 give 5.5,
// truncated to 5.
struct Channel {
  float scale = 1.0f;
  unsigned offset = 0;
  bool present = true;
};

// Channels 0 to 8 (offsets for 0 to 7); the tables of channels 3 and 5 as
// (y, x) points.
struct Calibration {
  Channel channels[9];
  std::initializer_list<std::pair<unsigned, unsigned>> table3 = {};
  std::initializer_list<std::pair<unsigned, unsigned>> table5 = {};
  bool channel1_as_2 = false;
};

// Scales fill bytes 2 to 37, offsets 38 to 53, the tables 54 to 77 and 78 to 101, and the presence
// flags 102 to 110. Each table therefore has room for six points; a seventh would run into the
// next field.
inline std::string CalibrationPacket(const Calibration& calibration) {
  std::string packet(133, '\0');
  packet[0] = 0x01;
  packet[1] = 'B';
  for (unsigned c = 0; c < 9; ++c) {
    PutFloat(packet, 2 + 4 * c, calibration.channels[c].scale);
    // A ninth offset would land on byte 54, the first point of table 3.
    if (c < 8) PutU16(packet, 38 + 2 * c, calibration.channels[c].offset);
    packet[102 + c] = calibration.channels[c].present ? 1 : 0;
  }
  unsigned k = 0;
  for (const auto& [y, x] : calibration.table3) {
    PutU16(packet, 54 + 4 * k, y);
    PutU16(packet, 56 + 4 * k, x);
    ++k;
  }
  k = 0;
  for (const auto& [y, x] : calibration.table5) {
    PutU16(packet, 78 + 4 * k, y);
    PutU16(packet, 80 + 4 * k, x);
    ++k;
  }
  packet[111] = calibration.channel1_as_2 ? 1 : 0;
  return WithChecksum(packet);
}

// "O": header, text, ETX EOT.
inline std::string ProtocolPacket(const std::string& text) {
  // The explicit length keeps the zero bytes, at which a plain C string would end. Text packets
  // carry no XOR check.
  return std::string("\x01O\x00\x00", 4) + text + "\x03\x04";
}

inline std::string StringTablePacket(const std::string& body) { return std::string("\x01Y\x00", 3) + body + "\x03\x04"; }

}  // namespace kelo::parsers::melag::testing
