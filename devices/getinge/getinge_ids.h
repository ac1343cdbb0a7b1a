// Identities of the Getinge device module: its interface, and the class ids
// of the parsers its models name, as the braced text a device storage holds
// (the module's own class identity is in the device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::getinge {

struct IDeviceGtGeneric : IDevice3 {
  KELO_IID(0x4761F988, 0xA08B, 0x4915, 0x89, 0x12, 0x32, 0x1E, 0xF5, 0x5C, 0xDA, 0x26);
  using Base = IDevice3;
};

inline constexpr const char* kParserRegExWd = kGuidText<kelo::parsers::CLSID_ComParserGetingeRegExWd>.text;
// The sterilisers' parser is no class of this system; models name it all the same.
inline constexpr const char* kParserSterilizer = kGuidText<kelo::parsers::CLSID_ComParserGetingeSterilizer>.text;
inline constexpr const char* kParserRegExPacs = kGuidText<kelo::parsers::CLSID_ComParserGetingeRegExPacs>.text;
inline constexpr const char* kParserRegExGeDe = kGuidText<kelo::parsers::CLSID_ComParserGetingeRegExGeDe>.text;
inline constexpr const char* kParserText = kGuidText<kelo::parsers::CLSID_ComParserGetingeText>.text;

}  // namespace kelo::devices::getinge
