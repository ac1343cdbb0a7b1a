// The serial connection as the device storage holds it: "0200.Connection"
// with the protocol class and its "Connection-Parameter" child.
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "store/kelo_store_device.h"

namespace kelo::serial {

class CSerialExtThread;

namespace parameters {
inline constexpr const char* kConnectionClass = devices::kClassConnection;
inline constexpr const char* kConnectionName = devices::kNameConnection;
inline constexpr const char* kSerialClass = devices::kClassSerialParameters;
inline constexpr const char* kSerialName = devices::kNameConnectionParameter;
inline constexpr const char* kProtocolClass = devices::kClassProtocolParameters;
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
}  // namespace parameters

// Reads the connection into the engine (port, protocol, settings).
HRESULT ApplySerialParameters(kelo::store::CKeloStoreDevice* device, CSerialExtThread& engine);
// Writes the connection section with the defaults of a serial device.
HRESULT WriteSerialDefaults(kelo::store::CKeloStoreDevice* device);
// Makes the port list the choices of an existing port property.
void RefreshPortChoices(const kelo::corelib::CKeloStorage& device);

}  // namespace kelo::serial
