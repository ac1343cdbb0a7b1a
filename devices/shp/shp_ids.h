// Identities of the SHP device module: its interface, the parser and the
// poll protocol its models name (the module's own class identity is in the
// device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::shp {

struct IDeviceShpGeneric : IDevice3 {
  KELO_IID(0xBB757B8B, 0x3CCF, 0x462F, 0x90, 0xE9, 0x67, 0x96, 0x06, 0x57, 0xE0, 0xEB);
  using Base = IDevice3;
};

inline constexpr const char* kParserLaboklav = kGuidText<kelo::parsers::CLSID_ComParserShpLaboklav>.text;
inline constexpr const char* kProtocolPollLaboklav = kGuidText<kelo::protocols::CLSID_ComProtocolPollShpLaboklav>.text;

}  // namespace kelo::devices::shp
