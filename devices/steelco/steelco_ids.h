// Identities of the SteelCo device module: its interface, the parsers and
// the poll protocol its models name (the module's own class identity is in
// the device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::steelco {

struct IDeviceSteelCoGeneric : IDevice3 {
  KELO_IID(0xF5E0B893, 0xB3BC, 0x45D2, 0xB5, 0xAD, 0x6F, 0x84, 0xB7, 0x8F, 0x7F, 0x71);
  using Base = IDevice3;
};

inline constexpr const char* kParserDs50 = kGuidText<kelo::parsers::CLSID_ComParserSteelCoDs50>.text;
inline constexpr const char* kParserDrs50 = kGuidText<kelo::parsers::CLSID_ComParserSteelCoDrs50>.text;
inline constexpr const char* kParserDataLive = kGuidText<kelo::parsers::CLSID_ComParserSteelcoDataLive>.text;
inline constexpr const char* kProtocolPollNextE9 = kGuidText<kelo::protocols::CLSID_ComProtocolPollEurondaNextE9>.text;

}  // namespace kelo::devices::steelco
