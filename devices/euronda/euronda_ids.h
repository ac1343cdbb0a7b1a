// Identities of the Euronda device module: its interface, and the class
// ids of the parsers and protocol its models name, as the braced text a
// device storage holds (the module's own class identity is in the device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::euronda {

struct IDeviceEurondaGeneric : IDevice3 {
  KELO_IID(0xDAB950E2, 0x8CF3, 0x4FC3, 0xBB, 0x67, 0x70, 0xDA, 0x72, 0x10, 0xA9, 0x0E);
  using Base = IDevice3;
};

inline constexpr const char* kParserEuronda = kGuidText<kelo::parsers::CLSID_ComParserEurondaGeneric>.text;
inline constexpr const char* kParserOvo = kGuidText<kelo::parsers::CLSID_ComParserEurondaOvo>.text;
inline constexpr const char* kParserSeal = kGuidText<kelo::parsers::CLSID_ComParserEurondaSeal>.text;
inline constexpr const char* kProtocolEuronda = kGuidText<kelo::protocols::CLSID_ComProtocolEuronda>.text;

}  // namespace kelo::devices::euronda
