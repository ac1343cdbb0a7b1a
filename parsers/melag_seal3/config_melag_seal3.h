// CConfigMelagSeal3: the configuration of the Melag sealers' reports. Its
// records are batches of seals (the sealing recording state): each seal a
// row of status, time, speed, temperature, force and counters, the device,
// user, batch and sealing limits once above the table, and a new record
// whenever the user, the batch or the limits change.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::melag_seal3 {

// Temperature (degrees Celsius), force (N) and speed (m/min, stored in
// tenths).
inline constexpr regex::RegexSensor kSealSensors[] = {
    {"Sensor01", "{5C74E620-D1A2-43C8-9BD1-BF6E6D232BB4}"},
    {"Sensor02", "{5C74E621-D1A2-43C8-9BD1-BF6E6D232BB4}"},
    {"Sensor03", "{5C74E622-D1A2-43C8-9BD1-BF6E6D232BB4}"},
};
// Samples and table columns address a sensor by its identifier.
inline constexpr const char* kSealTemperature = kSealSensors[0].identifier;
inline constexpr const char* kSealForce = kSealSensors[1].identifier;
inline constexpr const char* kSealSpeed = kSealSensors[2].identifier;

// The sealing limits in force: named values of each seal, not sensors.
struct SealLimitName {
  const char* minimum;
  const char* maximum;
  // The product of the printed number that is stored.
  double factor;
};
inline constexpr SealLimitName kSpeedLimits = {"{926AB412-E9C0-4FC4-B068-D9E3EA354A73}",
                                               "{926AB413-E9C0-4FC4-B068-D9E3EA354A73}", 10};
inline constexpr SealLimitName kTemperatureLimits = {"{926AB410-E9C0-4FC4-B068-D9E3EA354A73}",
                                                     "{926AB411-E9C0-4FC4-B068-D9E3EA354A73}", 1};
inline constexpr SealLimitName kForceLimits = {"{926AB414-E9C0-4FC4-B068-D9E3EA354A73}",
                                               "{926AB415-E9C0-4FC4-B068-D9E3EA354A73}", 1};
// In the order the report prints them.
inline constexpr const SealLimitName* kSealLimits[] = {&kSpeedLimits, &kTemperatureLimits, &kForceLimits};

class CConfigMelagSeal3 : public CRegexModuleConfig {
 public:
  explicit CConfigMelagSeal3(CComParser* parser);

  // A new sealing recording state for every record (the framework owns it).
  kelo::corelib::CManagedObjectPtr<CState> CreateRecordingState() override;
  void DefineTextColumns(text_table::CTextColumns* columns) override;
  void DefineRecordIndicator(text_table::CRecordIndicator* indicator) override;
  void DefineRecordLimits(text_table::CRecordLimits* limits) override;
};

}  // namespace kelo::parsers::melag_seal3
