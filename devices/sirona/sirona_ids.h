// Identities of the Sirona device module: its interface, and the class ids
// of the parsers and protocols its models name, as the braced text a device
// storage holds (the module's own class identity is in the device ids).
#pragma once

#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "contracts/protocol_ids.h"
#include "platform/com/unknown.h"

struct IDeviceSironaGeneric : IDevice3 {
  KELO_IID(0xA2E00800, 0xD286, 0x47D7, 0x96, 0x41, 0xCC, 0x79, 0x9C, 0x1A, 0x84, 0x57);
  using Base = IDevice3;
};

namespace kelo::devices::sirona {

inline constexpr const char* kParserGeneric = "{4FE7C45B-5913-46AA-B55A-D2794CA1A2E1}";
inline constexpr const char* kParserDacMk4 = "{D8F2ABEF-EBEF-497A-B2E3-AFAE07768A02}";
inline constexpr const char* kParserMelagGeneric = "{81DB4AEE-BFFF-4F0A-BE46-777AAE56FF8F}";
inline constexpr const char* kParserMelagText = "{1AAC2070-3343-427E-9AD0-A8928A441DE9}";
inline constexpr const char* kParserDacGeneric = "{7504DB26-2E32-443D-8DF2-FDCC89841C26}";
inline constexpr const char* kParserDacTouchText = "{1E3BD0D9-886D-47C7-A411-D67020F159C5}";

inline constexpr const char* kProtocolSirona = kGuidText<CLSID_ComProtocolSirona>.text;
inline constexpr const char* kProtocolDac2000 = kGuidText<CLSID_ComProtocolDac2000>.text;
inline constexpr const char* kProtocolDacUniversal = kGuidText<CLSID_ComProtocolDacUniversal>.text;
inline constexpr const char* kProtocolPollDacMk4 = kGuidText<CLSID_ComProtocolPollSironaDacMk4>.text;

}  // namespace kelo::devices::sirona
