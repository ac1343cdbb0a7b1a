// Identities of the Holzner device module: its interface and the parsers
// its models name (the module's own class identity is in the device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::holzner {

struct IDeviceHolznerGeneric : IDevice3 {
  KELO_IID(0xD1A8CB0B, 0xA101, 0x49A1, 0xBE, 0x5C, 0xB4, 0x0C, 0xB9, 0x79, 0x5D, 0xBC);
  using Base = IDevice3;
};

inline constexpr const char* kParserGeneric = kGuidText<kelo::parsers::CLSID_ComParserHolznerGeneric>.text;
inline constexpr const char* kParserXml = kGuidText<kelo::parsers::CLSID_ComParserHolznerXml>.text;

}  // namespace kelo::devices::holzner
