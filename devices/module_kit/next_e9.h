// The Next E9 autoclave, which SteelCo builds and sells as the TTA 23 and
// Euronda as the Next E9 (E8): polled over a serial line at 19200 baud
// with the Next E9 protocol, its eleven channels written from one table.
#pragma once

#include <span>

#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/kit_device.h"

namespace kelo::devices::kit::next_e9 {

inline constexpr const char* kParser = kGuidText<kelo::parsers::CLSID_ComParserEurondaNextE9>.text;

// The channels in key order; their meanings are the module texts 2300 to 2311.
std::span<const SensorTableRow> SensorTable();

class CNextE9Device : public CKitDevice {
 public:
  using CKitDevice::CKitDevice;
  HRESULT WriteSensors(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) override;
  HRESULT ApplyConnectionDefaults(kelo::store::CKeloStoreDeviceConnection* connection) override;
};

}  // namespace kelo::devices::kit::next_e9
