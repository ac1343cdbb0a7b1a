// CRegexModuleConfig: the configuration of a regex printout parser as data.
// A vendor names the settings in which it differs from the framework's
// defaults, its state-names text and its sensors; every other setting keeps
// the base value, and the setting asked for by key answers 0 as the base
// does.
#pragma once

#include <array>
#include <span>
#include <utility>

#include "parsers/framework/generic_config.h"

namespace kelo::parsers::regex {

// One sensor of the record: its storage name and its identifier text (the
// GUID with braces), which the handlers address samples by.
struct RegexSensor {
  const char* name;
  const char* identifier;
  // CStoreSensor options of the sensor's writer (0: none).
  ULONG options = 0;
};

struct RegexModuleSettings {
  // (key, value) pairs for keys 0 to 14; keys not named keep their default.
  std::span<const std::pair<int, int>> values;
  UINT state_names = 0;
  // Registered in this order; must outlive the configuration.
  std::span<const RegexSensor> sensors;
  // Whether a setting asked for by key answers its value here, as over an
  // override map (keys 10 and 11 exist only so), instead of the base's 0.
  bool answer_by_key = false;
};

}  // namespace kelo::parsers::regex

namespace kelo::parsers {

class CRegexModuleConfig : public kelo::parsers::CGenericConfig {
 public:
  CRegexModuleConfig(kelo::parsers::CComParser* parser, const kelo::parsers::regex::RegexModuleSettings& settings);

  int GetDisconnectedTimeout() const override { return Value(kelo::parsers::gcsDisconnectedTimeout); }
  int GetConnectedTimeout() const override { return Value(kelo::parsers::gcsConnectedTimeout); }
  int GetRecordingTimeout() const override { return Value(kelo::parsers::gcsRecordingTimeout); }
  int GetDateTimeHandling() const override { return Value(kelo::parsers::gcsDateTimeHandling); }
  int GetInitialStage() const override { return Value(kelo::parsers::gcsInitialStage); }
  int GetOptionalProperties() const override { return Value(kelo::parsers::gcsOptionalProperties); }
  UINT GetStateNamesStringId() const override { return state_names_; }
  int GetRecordSections() const override { return Value(kelo::parsers::gcsRecordSections); }
  int GetSampling() const override { return Value(kelo::parsers::gcsSampling); }
  bool RegisterSensors(kelo::parsers::CStoreSensors* sensors) override;
  int GetExtraSections() const override { return Value(kelo::parsers::gcsExtraSections); }
  int GetRequestHandling() const override { return Value(kelo::parsers::gcsRequestHandling); }
  int GetSampleInterval() const override { return Value(kelo::parsers::gcsSampleInterval); }
  int GetSensorsTimeMode() const override { return Value(kelo::parsers::gcsSensorsTimeMode); }
  int GetRecordingFlags() const override { return Value(kelo::parsers::gcsRecordingFlags); }
  int GetSetting(int key) const override;

 private:
  int Value(kelo::parsers::GenericConfigSetting key) const { return values_[key]; }

  std::array<int, kelo::parsers::kGenericConfigSettingCount> values_;
  UINT state_names_;
  bool answer_by_key_;
  std::span<const kelo::parsers::regex::RegexSensor> sensors_;
};

}  // namespace kelo::parsers
