// Identities of the Melag device module: its interface, the parsers and the
// protocol its models name, and the class of the sealers' own section (the
// module's own class identity is in the device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::melag {

struct IDeviceMelagGeneric : IDevice3 {
  KELO_IID(0x9B06850D, 0xD4FC, 0x40BA, 0xA8, 0xB3, 0xB4, 0xB7, 0x38, 0x72, 0x11, 0xDB);
  using Base = IDevice3;
};

inline constexpr const char* kParserGeneric = kGuidText<kelo::parsers::CLSID_ComParserMelagGeneric>.text;
inline constexpr const char* kParserText = kGuidText<kelo::parsers::CLSID_ComParserMelagText>.text;
inline constexpr const char* kParserPremium = kGuidText<kelo::parsers::CLSID_ComParserMelagPremium>.text;
inline constexpr const char* kParserNetBox = kGuidText<kelo::parsers::CLSID_ComParserMelagNetBox>.text;
inline constexpr const char* kParserHtml = kGuidText<kelo::parsers::CLSID_ComParserMelagHtml>.text;
inline constexpr const char* kParserSeal = kGuidText<kelo::parsers::CLSID_ComParserMelagSeal>.text;
inline constexpr const char* kParserSeal2 = kGuidText<kelo::parsers::CLSID_ComParserMelagSeal2>.text;
inline constexpr const char* kParserSeal3 = kGuidText<kelo::parsers::CLSID_ComParserMelagSeal3>.text;

inline constexpr const char* kProtocolMelag = kGuidText<kelo::protocols::CLSID_ComProtocolMelag>.text;

// The MELAseal Pro's own miscellaneous section.
inline constexpr const char* kClassMiscellaneous = "{33DCAA5E-1E83-4C25-82B3-073718D3F5F3}";
inline constexpr const char* kNameMiscellaneous = "1001.Miscellaneous";

}  // namespace kelo::devices::melag
