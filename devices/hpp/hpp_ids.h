// Identities of the H+P device module: its interface, and the class ids of
// the parsers and protocols its models name, as the braced text a device
// storage holds (the module's own class identity is in the device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::hpp {

struct IDeviceHplGeneric : IDevice3 {
  KELO_IID(0x0B3AF22D, 0xFA78, 0x4E68, 0xBB, 0x53, 0xAC, 0x6D, 0xEF, 0x8D, 0x95, 0xC4);
  using Base = IDevice3;
};

inline constexpr const char* kParserHpl = kGuidText<kelo::parsers::CLSID_ComParserHplGeneric>.text;
inline constexpr const char* kParserHeraeus = kGuidText<kelo::parsers::CLSID_ComParserHeraeusGeneric>.text;
inline constexpr const char* kParserThermoIms = kGuidText<kelo::parsers::CLSID_ComParserThermoIms>.text;

inline constexpr const char* kProtocolHeraeusBox = kGuidText<kelo::protocols::CLSID_ComProtocolHeraeusBox>.text;
inline constexpr const char* kProtocolHeraeusFunctionLine = kGuidText<kelo::protocols::CLSID_ComProtocolHeraeusFunctionLine>.text;
inline constexpr const char* kProtocolHeraeusKelvitron = kGuidText<kelo::protocols::CLSID_ComProtocolHeraeusKelvitron>.text;

// The class by which the sensor section is found.
inline constexpr const char* kClassSensors = "{18A2CDCC-5A9B-4773-8471-A7F061DD8735}";

// The oven's sections of limits and miscellaneous settings.
inline constexpr const char* kNameLimits = "1000.Limits";
inline constexpr const char* kClassLimits = "{36FC4ACD-6E1C-4CE0-A449-E4EC92757D10}";
inline constexpr const char* kNameLimitTemperature = "LimitTemperature";
inline constexpr const char* kClassLimitTemperature = "{28FEBBC4-8332-4F2E-9E17-A259B0993378}";
inline constexpr const char* kNameMiscellaneous = "1001.Miscellaneous";
inline constexpr const char* kClassMiscellaneous = "{3E57F36C-4F69-45E3-9E37-0C868FF05A7F}";

}  // namespace kelo::devices::hpp
