// Identities of the Hawo device module: its interface, the class ids of the
// parsers and protocols its models name, as the braced text a device
// storage holds (the module's own class identity is in the device ids),
// and the sealer sections the Hawo parsers read.
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::hawo {

struct IDeviceHawoGeneric : IDevice3 {
  KELO_IID(0x30880C12, 0x79BA, 0x4FAF, 0xA1, 0x4D, 0x25, 0x74, 0xBC, 0xEB, 0xC1, 0xE5);
  using Base = IDevice3;
};

inline constexpr const char* kParserGeneric = kGuidText<kelo::parsers::CLSID_ComParserHawoGeneric>.text;
inline constexpr const char* kParserUsb = kGuidText<kelo::parsers::CLSID_ComParserHawoUsb>.text;
inline constexpr const char* kParserDiy = kGuidText<kelo::parsers::CLSID_ComParserHawoDiy>.text;
inline constexpr const char* kParserValiPak = kGuidText<kelo::parsers::CLSID_ComParserHawoValiPak>.text;

inline constexpr const char* kProtocolGeneric = kGuidText<kelo::protocols::CLSID_ComProtocolHawoGeneric>.text;
inline constexpr const char* kProtocolUsb = kGuidText<kelo::protocols::CLSID_ComProtocolHawoUsb>.text;

// The sealing limits and the recording settings.
inline constexpr const char* kNameLimits = "1000.Limits";
inline constexpr const char* kClassLimits = "{E1508EC8-1DFC-490E-8C5C-0BF122745062}";
inline constexpr const char* kNameLimitTemperature = "LimitTemperature";
inline constexpr const char* kClassLimitTemperature = "{9DE090A4-2278-4F38-80C8-5CB3A6D15C3D}";
inline constexpr const char* kNameLimitPressure = "LimitPressure";
inline constexpr const char* kClassLimitPressure = "{2BAC1FEC-16F2-4F1B-8AEF-F118C19A4BC7}";
inline constexpr const char* kNameMiscellaneous = "1001.Miscellaneous";
inline constexpr const char* kClassMiscellaneous = "{E8A921CE-53BE-4F45-A48C-F8F377635E70}";

// Properties of a limit and of the recording settings.
inline constexpr ULONG kLimitMinimum = 4;
inline constexpr ULONG kLimitMaximum = 5;
inline constexpr ULONG kSealsPerRecord = 4;
inline constexpr ULONG kClosingTime = 5;
inline constexpr ULONG kIdleTime = 6;
// Information property: where the ValiPak 480 takes the batch number from.
inline constexpr ULONG kInfoBatchSource = 4096;

}  // namespace kelo::devices::hawo
