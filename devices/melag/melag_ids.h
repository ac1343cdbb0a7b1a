// Identities of the Melag device module: its interface, the parsers and the
// protocol its models name, and the class of the sealers' own section (the
// module's own class identity is in the device ids).
#pragma once

#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "contracts/protocol_ids.h"
#include "platform/com/unknown.h"

struct IDeviceMelagGeneric : IDevice3 {
  KELO_IID(0x9B06850D, 0xD4FC, 0x40BA, 0xA8, 0xB3, 0xB4, 0xB7, 0x38, 0x72, 0x11, 0xDB);
  using Base = IDevice3;
};

namespace kelo::devices::melag {

inline constexpr const char* kParserGeneric = "{81DB4AEE-BFFF-4F0A-BE46-777AAE56FF8F}";
inline constexpr const char* kParserText = "{1AAC2070-3343-427E-9AD0-A8928A441DE9}";
inline constexpr const char* kParserPremium = "{21AA7592-E2DB-4B8B-9643-C1C750B2FA20}";
inline constexpr const char* kParserNetBox = "{3AC99B84-568F-4D42-9489-9F191257EA6D}";
inline constexpr const char* kParserHtml = "{C9CD1218-8A7D-4BBD-9A99-0F77FD5CA644}";
inline constexpr const char* kParserSeal = "{80928521-1E37-4C03-91F3-F8223E194512}";
inline constexpr const char* kParserSeal2 = "{D9286CBE-D7A5-41EC-802F-5ACC81CE3F54}";
inline constexpr const char* kParserSeal3 = "{079CD23D-CDA9-4CDF-88AD-EF992B6AF947}";

inline constexpr const char* kProtocolMelag = kGuidText<CLSID_ComProtocolMelag>.text;

// The MELAseal Pro's own miscellaneous section.
inline constexpr const char* kClassMiscellaneous = "{33DCAA5E-1E83-4C25-82B3-073718D3F5F3}";
inline constexpr const char* kNameMiscellaneous = "1001.Miscellaneous";

}  // namespace kelo::devices::melag
