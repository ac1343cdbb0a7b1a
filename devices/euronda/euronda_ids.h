// Identities of the Euronda device module: its interface, and the class
// ids of the parsers and protocol its models name, as the braced text a
// device storage holds (the module's own class identity is in the device ids).
#pragma once

#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "platform/com/unknown.h"

struct IDeviceEurondaGeneric : IDevice3 {
  KELO_IID(0xDAB950E2, 0x8CF3, 0x4FC3, 0xBB, 0x67, 0x70, 0xDA, 0x72, 0x10, 0xA9, 0x0E);
  using Base = IDevice3;
};

namespace kelo::devices::euronda {

inline constexpr const char* kParserEuronda = "{6E992DA2-B808-4B24-BC59-E5E7B2ACED92}";
inline constexpr const char* kParserOvo = "{8BA21801-436E-447C-B0AE-1275BA5D3399}";
inline constexpr const char* kParserSeal = "{C954B432-8226-47BB-8FBB-929393DE512C}";
inline constexpr const char* kProtocolEuronda = "{40CA3C80-0D07-47C4-88B9-91E906FB4CAB}";

}  // namespace kelo::devices::euronda
