// Identities of the H+P device module: its interface, and the class ids of
// the parsers and protocols its models name, as the braced text a device
// storage holds (the module's own class identity is in the device ids).
#pragma once

#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "platform/com/unknown.h"

struct IDeviceHplGeneric : IDevice3 {
  KELO_IID(0x0B3AF22D, 0xFA78, 0x4E68, 0xBB, 0x53, 0xAC, 0x6D, 0xEF, 0x8D, 0x95, 0xC4);
  using Base = IDevice3;
};

namespace kelo::devices::hpp {

inline constexpr const char* kParserHpl = "{702A911B-3CDC-4CBB-BD85-DF70BCDEF37B}";
inline constexpr const char* kParserHeraeus = "{D3CE1A5F-D5BF-4D8F-9537-BED785F726EF}";
inline constexpr const char* kParserThermoIms = "{20F76352-2CBE-4D62-873F-F33960360D73}";

inline constexpr const char* kProtocolHeraeusBox = "{2789965D-07D5-4B31-B2DF-DE7F30A78676}";
inline constexpr const char* kProtocolHeraeusFunctionLine = "{269F0850-49B8-479E-819B-6DC6CCCAAB7A}";
inline constexpr const char* kProtocolHeraeusKelvitron = "{8F99143B-B7E0-4CD5-88A2-64ABC488FDC0}";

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
