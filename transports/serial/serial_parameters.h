// The serial connection as the device storage holds it: "0200.Connection"
// with the protocol class and its "Connection-Parameter" child.
#pragma once

#include "platform/base/wintypes.h"
#include "corelib/storage_client/kelo_storage.h"
#include "store/kelo_store_device.h"

class CSerialExtThread;

namespace serial_parameters {
inline constexpr char kConnectionClass[] = "{30AD2539-6998-4344-A544-3F5748E35875}";
inline constexpr char kConnectionName[] = "0200.Connection";
inline constexpr char kSerialClass[] = "{C53DAAF7-ED20-4995-9A7F-C033E733D387}";
inline constexpr char kSerialName[] = "Connection-Parameter";
inline constexpr char kProtocolClass[] = "{F004006B-EAF6-4949-BBB4-28632F2AA68A}";
inline constexpr ULONG kChoiceType = 0x20000;

enum StorageSectionConnectionParameterSerialPropertyIds_t : ULONG {
  sscpidFriendlyName = 3,
  sscpidDevice = 4,
  sscpidBaudRate = 5,
  sscpidDataBits = 6,
  sscpidParity = 7,
  sscpidStopBits = 8,
  sscpidHandShaking = 9,
  sscpidControlLines = 10,
  sscpidNetworkLayer = 11,
  sscpidReconnectDelay = 12,
};
}  // namespace serial_parameters

// Reads the connection into the engine (port, protocol, settings).
HRESULT ApplySerialParameters(CKeloStoreDevice* device, CSerialExtThread& engine);
// Writes the connection section with the defaults of a serial device.
HRESULT WriteSerialDefaults(CKeloStoreDevice* device);
// Makes the port list the choices of an existing port property.
void RefreshPortChoices(const CKeloStorage& device);
