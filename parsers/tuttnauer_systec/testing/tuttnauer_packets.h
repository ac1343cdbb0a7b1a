// Packets of the Tuttnauer link built from their layout, and the sent
// bytes as hex text, for the tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/oleaut/safearray.h"

namespace kelo::parsers::tuttnauer::testing {

// FE FE FE, the address, N, the data and their sum.
inline std::string Packet(const std::vector<unsigned>& data, unsigned address = 0x01) {
  std::string packet = {'\xFE', '\xFE', '\xFE', static_cast<char>(address), static_cast<char>(data.size())};
  unsigned sum = 0;
  for (unsigned byte : data) {
    packet.push_back(static_cast<char>(byte));
    sum += byte;
  }
  packet.push_back(static_cast<char>(sum & 0xFF));
  return packet;
}

inline std::string Hex(const std::string& bytes) {
  std::string text;
  for (unsigned char byte : bytes) {
    char two[4];
    std::snprintf(two, sizeof(two), text.empty() ? "%02X" : " %02X", byte);
    text += two;
  }
  return text;
}

inline std::string Hex(const std::vector<BYTE>& bytes) { return Hex(std::string(bytes.begin(), bytes.end())); }

// The bytes of a Send, as hex text; "?" for anything else.
inline std::string HexOf(const VARIANT& value) {
  if (value.vt != (VT_ARRAY | VT_UI1) || value.parray == nullptr) return "?";
  std::string bytes;
  for (LONG i = 0; i < static_cast<LONG>(value.parray->rgsabound[0].cElements); ++i) {
    BYTE byte = 0;
    if (FAILED(SafeArrayGetElement(value.parray, &i, &byte))) return "?";
    bytes.push_back(static_cast<char>(byte));
  }
  return Hex(bytes);
}

}  // namespace kelo::parsers::tuttnauer::testing
