// Identities of the Sirona device module: its interface, and the class ids
// of the parsers and protocols its models name, as the braced text a device
// storage holds (the module's own class identity is in the device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::sirona {

struct IDeviceSironaGeneric : IDevice3 {
  KELO_IID(0xA2E00800, 0xD286, 0x47D7, 0x96, 0x41, 0xCC, 0x79, 0x9C, 0x1A, 0x84, 0x57);
  using Base = IDevice3;
};

inline constexpr const char* kParserGeneric = kGuidText<kelo::parsers::CLSID_ComParserSironaGeneric>.text;
inline constexpr const char* kParserDacMk4 = kGuidText<kelo::parsers::CLSID_ComParserSironaDacMk4>.text;
inline constexpr const char* kParserMelagGeneric = kGuidText<kelo::parsers::CLSID_ComParserMelagGeneric>.text;
inline constexpr const char* kParserMelagText = kGuidText<kelo::parsers::CLSID_ComParserMelagText>.text;
inline constexpr const char* kParserDacGeneric = kGuidText<kelo::parsers::CLSID_ComParserDacGeneric>.text;
inline constexpr const char* kParserDacTouchText = kGuidText<kelo::parsers::CLSID_ComParserSironaDacTouchText>.text;

inline constexpr const char* kProtocolSirona = kGuidText<kelo::protocols::CLSID_ComProtocolSirona>.text;
inline constexpr const char* kProtocolDac2000 = kGuidText<kelo::protocols::CLSID_ComProtocolDac2000>.text;
inline constexpr const char* kProtocolDacUniversal = kGuidText<kelo::protocols::CLSID_ComProtocolDacUniversal>.text;
inline constexpr const char* kProtocolPollDacMk4 = kGuidText<kelo::protocols::CLSID_ComProtocolPollSironaDacMk4>.text;

}  // namespace kelo::devices::sirona
