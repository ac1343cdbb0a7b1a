// Identities of the W&H device module: its interface, and the class ids of
// the parsers and protocols its models name, as the braced text a device
// storage holds (the module's own class identity is in the device ids).
#pragma once

#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "contracts/protocol_ids.h"
#include "platform/com/unknown.h"

struct IDeviceWhGeneric : IDevice3 {
  KELO_IID(0xD540BDC0, 0xF806, 0x4A13, 0xA6, 0x9B, 0x35, 0xA1, 0x00, 0xDA, 0x1A, 0x76);
  using Base = IDevice3;
};

namespace kelo::devices::wnh {

inline constexpr const char* kParserAssistina = "{1E758082-171D-4FA9-9357-BAAD91249D0C}";
inline constexpr const char* kParserGeneric = "{B65E4154-065D-4540-BC27-0723401DDFDA}";
inline constexpr const char* kParserZaredKsXml = "{2927F5D4-BE85-4BEF-86CE-7C1293B00E9F}";
inline constexpr const char* kParserZaredXkm = "{D1C97C1F-32DA-4542-9804-B0233E7DEEB4}";
inline constexpr const char* kParserRsData = "{6F8FC5D5-2F3B-4BA0-A2F1-0C0EC024A344}";

inline constexpr const char* kProtocolPollAssistina = kGuidText<CLSID_ComProtocolPollAssistina>.text;
inline constexpr const char* kProtocolHttpZaredKs = kGuidText<CLSID_ComProtocolHttpZaredKs>.text;
inline constexpr const char* kProtocolHttpZaredXkm = kGuidText<CLSID_ComProtocolHttpZaredXkm>.text;

// The language code the Zared web interfaces are asked to answer in.
inline constexpr UINT IDS_LANGUAGE_CODE = 15301;

}  // namespace kelo::devices::wnh
