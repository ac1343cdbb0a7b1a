// Identities of the Tuttnauer device module: its interface, and the class
// ids of the parsers and protocols its models name, as the braced text a
// device storage holds (the module's own class identity is in the device
// ids).
#pragma once

#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "contracts/parser_ids.h"
#include "contracts/protocol_ids.h"
#include "platform/com/unknown.h"

struct IDeviceTuttnauerGeneric : IDevice3 {
  KELO_IID(0xC8BD29E1, 0xB4C2, 0x4561, 0xA5, 0xAB, 0x0D, 0xCE, 0xA0, 0x8A, 0x6C, 0xE4);
  using Base = IDevice3;
};

namespace kelo::devices::tuttnauer {

inline constexpr const char* kParserAtOsAwd = "{B1555BD4-5ED8-402D-B8B2-14F803C261BF}";
inline constexpr const char* kParserByteBus = "{F2B6C47F-EE2A-4B74-8BEA-C1900A979EB0}";
inline constexpr const char* kParserCat = "{3FABBA8C-84A8-44E4-AEC9-8565F6582ACD}";
inline constexpr const char* kParserSteelCoDs50 = "{408CEF43-EE2B-4B74-87D5-73882369E216}";
inline constexpr const char* kParserPcs = "{2CB9F98F-213A-43FA-8560-DAE255EB97A7}";
inline constexpr const char* kParserEdge = kGuidText<CLSID_ComParserTuttnauerEdge>.text;

inline constexpr const char* kProtocolByteBus = kGuidText<CLSID_ComProtocolByteBus>.text;
inline constexpr const char* kProtocolHttpEdge = "{553D23F6-35C8-4A04-821B-4B4FC1F62CEE}";

}  // namespace kelo::devices::tuttnauer
