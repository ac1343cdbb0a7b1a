// Identities of the Olympus device module: its interface, and the class
// ids of the parsers its models name, as the braced text a device storage
// holds (the module's own class identity is in the device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::olympus {

struct IDeviceOlympusGeneric : IDevice3 {
  KELO_IID(0x47BB0ADF, 0xD6D7, 0x4449, 0x9E, 0x2E, 0x5A, 0x75, 0x88, 0x62, 0x20, 0xC7);
  using Base = IDevice3;
};

// A class outside the system: no component registers it.
inline constexpr const char* kParserEtd = kGuidText<kelo::parsers::CLSID_ComParserOlympusEtd>.text;
inline constexpr const char* kParserOlympusRegEx = kGuidText<kelo::parsers::CLSID_ComParserOlympusRegEx>.text;
inline constexpr const char* kParserQuorvaneRegEx = kGuidText<kelo::parsers::CLSID_ComParserQuorvaneRegEx>.text;

}  // namespace kelo::devices::olympus
