// Identities of the W&H device module: its interface, and the class ids of
// the parsers and protocols its models name, as the braced text a device
// storage holds (the module's own class identity is in the device ids).
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/com/unknown.h"

namespace kelo::devices::wnh {

struct IDeviceWhGeneric : IDevice3 {
  KELO_IID(0xD540BDC0, 0xF806, 0x4A13, 0xA6, 0x9B, 0x35, 0xA1, 0x00, 0xDA, 0x1A, 0x76);
  using Base = IDevice3;
};

inline constexpr const char* kParserAssistina = kGuidText<kelo::parsers::CLSID_ComParserWnHAssistina>.text;
inline constexpr const char* kParserGeneric = kGuidText<kelo::parsers::CLSID_ComParserWnHGeneric>.text;
inline constexpr const char* kParserZaredKsXml = kGuidText<kelo::parsers::CLSID_ComParserZaredKsXml>.text;
inline constexpr const char* kParserZaredXkm = kGuidText<kelo::parsers::CLSID_ComParserZaredXkm>.text;
inline constexpr const char* kParserRsData = kGuidText<kelo::parsers::CLSID_ComParserWhRsData>.text;

inline constexpr const char* kProtocolPollAssistina = kGuidText<kelo::protocols::CLSID_ComProtocolPollAssistina>.text;
inline constexpr const char* kProtocolHttpZaredKs = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZaredKs>.text;
inline constexpr const char* kProtocolHttpZaredXkm = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZaredXkm>.text;

// The language code the Zared web interfaces are asked to answer in.
inline constexpr UINT IDS_LANGUAGE_CODE = 15301;

}  // namespace kelo::devices::wnh
