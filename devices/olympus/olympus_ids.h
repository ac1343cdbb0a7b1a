// Identities of the Olympus device module: its interface, and the class
// ids of the parsers its models name, as the braced text a device storage
// holds (the module's own class identity is in the device ids).
#pragma once

#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "platform/com/unknown.h"

struct IDeviceOlympusGeneric : IDevice3 {
  KELO_IID(0x47BB0ADF, 0xD6D7, 0x4449, 0x9E, 0x2E, 0x5A, 0x75, 0x88, 0x62, 0x20, 0xC7);
  using Base = IDevice3;
};

namespace kelo::devices::olympus {

// A class outside the system: no component registers it.
inline constexpr const char* kParserEtd = "{7CA58E83-E3D9-45AB-8601-EA8DEE81A912}";
inline constexpr const char* kParserOlympusRegEx = "{37D74521-42D5-4709-B2A2-B378599B8718}";
inline constexpr const char* kParserQuorvaneRegEx = "{CBBC31DD-AF6F-4686-92B9-034AC5432923}";

}  // namespace kelo::devices::olympus
