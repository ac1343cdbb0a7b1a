// CTokenAssemblyDuerrGeneric: the tokens of a Dürr sealer, one JSON message
// per seal with the sections "DeviceInfo" (the serial number) and
// "SealingResult" (time, batch number, temperature, force, speed and
// result). Each seal becomes one token that ends a row of the sealing
// recording's table (kind tvkEndOfRow); a message without a seal ends no
// row. A result that does not begin with "P" (passed) fails the seal.
//
// The serial number lives as long as the object.
#pragma once

#include <string>

#include "parsers/duerr_generic/config_duerr_generic.h"
#include "parsers/duerr_generic/token_assembly_json.h"

namespace kelo::parsers::duerr {

inline constexpr const char* kSealTemperature = kSealerSensors[0].identifier;
inline constexpr const char* kSealForce = kSealerSensors[1].identifier;
inline constexpr const char* kSealSpeed = kSealerSensors[2].identifier;

class CTokenAssemblyDuerrGeneric : public CTokenAssemblyJson {
 public:
  explicit CTokenAssemblyDuerrGeneric(CComParser* parser = nullptr);

  void OnOpen(const json::JsonNode& node) override;
  void OnValue(const json::JsonNode& node) override;
  void OnClose(const json::JsonNode& node) override;

 private:
  enum Section : int { kOutside = 0, kUnknown = -1, kDeviceInfo = 1, kSealingResult = 2 };

  Section section_ = kOutside;
  std::string serial_;
  // A value of the seal at hand was added.
  bool seal_open_ = false;
};

}  // namespace kelo::parsers::duerr
