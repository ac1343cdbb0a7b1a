// Identities of the Getinge device module: its interface, and the class ids
// of the parsers its models name, as the braced text a device storage holds
// (the module's own class identity is in the device ids).
#pragma once

#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "platform/com/unknown.h"

struct IDeviceGtGeneric : IDevice3 {
  KELO_IID(0x4761F988, 0xA08B, 0x4915, 0x89, 0x12, 0x32, 0x1E, 0xF5, 0x5C, 0xDA, 0x26);
  using Base = IDevice3;
};

namespace kelo::devices::getinge {

inline constexpr const char* kParserRegExWd = "{D8BD2357-58CC-4CD0-818B-5B7B56A64047}";
// The sterilisers' parser is no class of this system; models name it all the same.
inline constexpr const char* kParserSterilizer = "{F6D8621F-916E-4A80-AE9B-7D0F6E5A378A}";
inline constexpr const char* kParserRegExPacs = "{8D84AE18-3669-4954-8044-E69701E3AD8E}";
inline constexpr const char* kParserRegExGeDe = "{E4A2D478-0E0A-4AF0-81AD-14977D83F242}";
inline constexpr const char* kParserText = "{CBFB4180-3844-4260-85BE-BE7EA869822E}";

}  // namespace kelo::devices::getinge
