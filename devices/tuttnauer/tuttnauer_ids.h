// Identities of the Tuttnauer device module: its interface, and the class
// ids of the parsers and protocols its models name, as the braced text a
// device storage holds (the module's own class identity is in the device
// ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::tuttnauer {

struct IDeviceTuttnauerGeneric : IDevice3 {
  KELO_IID(0xC8BD29E1, 0xB4C2, 0x4561, 0xA5, 0xAB, 0x0D, 0xCE, 0xA0, 0x8A, 0x6C, 0xE4);
  using Base = IDevice3;
};

inline constexpr const char* kParserAtOsAwd = kGuidText<kelo::parsers::CLSID_ComParserAtOsAwd>.text;
inline constexpr const char* kParserByteBus = kGuidText<kelo::parsers::CLSID_ComParserTuttnauerByteBus>.text;
inline constexpr const char* kParserCat = kGuidText<kelo::parsers::CLSID_ComParserTuttnauerCat>.text;
inline constexpr const char* kParserSteelCoDs50 = kGuidText<kelo::parsers::CLSID_ComParserSteelCoDs50>.text;
inline constexpr const char* kParserPcs = kGuidText<kelo::parsers::CLSID_ComParserTuttnauerPcs>.text;
inline constexpr const char* kParserEdge = kGuidText<kelo::parsers::CLSID_ComParserTuttnauerEdge>.text;

inline constexpr const char* kProtocolByteBus = kGuidText<kelo::protocols::CLSID_ComProtocolByteBus>.text;
inline constexpr const char* kProtocolHttpEdge = kGuidText<kelo::protocols::CLSID_ComProtocolHttpTuttnauerEdge>.text;

}  // namespace kelo::devices::tuttnauer
