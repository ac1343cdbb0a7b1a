// Packets of the Zared stream built byte by byte from their layouts, for
// the tests.
#pragma once

#include <cstdint>
#include <string>

namespace kelo::parsers::zared::testing {

// Low byte first: 901 (0x0385) becomes 85 03. The bytes are overwritten in place, so offset + 1
// must already lie within the string.
inline void PutU16(std::string& bytes, std::size_t offset, unsigned value) {
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Low half first: 90061 (0x00015FCD) becomes CD 5F 01 00.
inline void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  PutU16(bytes, offset, value & 0xFFFF);
  PutU16(bytes, offset + 2, value >> 16);
}

// A packet of the type (and subtype, for type 2) around the payload; the
// length field says the packet's length unless one is given.
inline std::string Packet(unsigned type, int subtype, const std::string& payload, int length = -1) {
  // The explicit 4 keeps the two zero bytes of the length field, where a plain C string would end
  // after 0xFE. With a subtype the payload starts at offset 6, otherwise at 5.
  std::string header("\xED\xFE\x00\x00", 4);
  header.push_back(static_cast<char>(type));
  if (subtype >= 0) header.push_back(static_cast<char>(subtype));
  std::string packet = header + payload;
  // The length includes the header: 5 + 154 = 159 for a data packet. Only a negative argument
  // means that none is given, so 0 can be written as a field value.
  PutU16(packet, 2, length >= 0 ? static_cast<unsigned>(length) : static_cast<unsigned>(packet.size()));
  return packet;
}

struct Data {
  unsigned state = 1;  // 1 or 2: running
  bool fulfilled = true;
  unsigned year = 24, month = 3, day = 1, hour = 8, minute = 0, second = 0;
  unsigned values[4] = {0, 0, 0, 0};
  std::string device_id = "ZD-42";
  std::string program = "UNIVERSAL";
  std::string phase = "REINIGEN";
};

inline std::string DataPayload(const Data& data) {
  // Offsets count from the start of the payload, and unused bytes stay zero. Each text replaces as
  // many bytes as it has, which keeps the size; a program name over 17 bytes would run into the
  // phase at 106.
  std::string payload(154, '\0');
  payload[3] = static_cast<char>(data.state);
  payload[4] = data.fulfilled ? 1 : 0;
  const unsigned when[] = {data.year, data.month, data.day, data.hour, data.minute, data.second};
  for (unsigned i = 0; i < 6; ++i) payload[5 + i] = static_cast<char>(when[i]);
  for (unsigned i = 0; i < 4; ++i) PutU16(payload, 11 + 2 * i, data.values[i]);
  payload.replace(48, data.device_id.size(), data.device_id);
  payload.replace(89, data.program.size(), data.program);
  payload.replace(106, data.phase.size(), data.phase);
  return payload;
}

inline std::string DataPacket(const Data& data) { return Packet(1, -1, DataPayload(data)); }

struct Entry {
  unsigned hour, minute, second, type;
  unsigned char data[6];
};

inline std::string ReportPacket(std::initializer_list<Entry> entries, int count = -1) {
  std::string payload(336, '\0');
  unsigned i = 0;
  for (const Entry& entry : entries) {
    std::string bytes = {static_cast<char>(entry.hour), static_cast<char>(entry.minute),
                         static_cast<char>(entry.second), static_cast<char>(entry.type)};
    for (unsigned char b : entry.data) bytes.push_back(static_cast<char>(b));
    // Four head bytes and six data bytes fill the ten that are replaced, so the third entry begins
    // at 32 + 20 = 52.
    payload.replace(32 + 10 * i, 10, bytes);
    ++i;
  }
  // A count given by the caller may differ from the number of entries written.
  payload[31] = static_cast<char>(count >= 0 ? count : static_cast<int>(entries.size()));
  return Packet(2, 5, payload);
}

}  // namespace kelo::parsers::zared::testing
