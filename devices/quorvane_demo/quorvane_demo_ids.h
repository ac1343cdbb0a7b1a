// Identities of the demonstration device module: its interface, and the
// class ids of the parsers its models name, as the braced text a device
// storage holds (the module's own class identity is in the device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::quorvane_demo {

struct IDeviceQuorvaneDemo : IDevice3 {
  KELO_IID(0x885F9D93, 0xB1AA, 0x47A9, 0xB6, 0xFC, 0x07, 0xD7, 0xD8, 0x95, 0x6D, 0x42);
  using Base = IDevice3;
};

inline constexpr const char* kParserDemo = kGuidText<kelo::parsers::CLSID_ComParserQuorvaneDemo>.text;
inline constexpr const char* kParserZaredXml = kGuidText<kelo::parsers::CLSID_ComParserZaredXml>.text;
inline constexpr const char* kParserTuttnauerByteBus = kGuidText<kelo::parsers::CLSID_ComParserTuttnauerByteBus>.text;

}  // namespace kelo::devices::quorvane_demo
