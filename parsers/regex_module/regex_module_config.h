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

class CRegexModuleConfig : public CGenericConfig {
 public:
  CRegexModuleConfig(CComParser* parser, const kelo::parsers::regex::RegexModuleSettings& settings);

  int GetDisconnectedTimeout() const override { return Value(gcsDisconnectedTimeout); }
  int GetConnectedTimeout() const override { return Value(gcsConnectedTimeout); }
  int GetRecordingTimeout() const override { return Value(gcsRecordingTimeout); }
  int GetDateTimeHandling() const override { return Value(gcsDateTimeHandling); }
  int GetInitialStage() const override { return Value(gcsInitialStage); }
  int GetOptionalProperties() const override { return Value(gcsOptionalProperties); }
  UINT GetStateNamesStringId() const override { return state_names_; }
  int GetRecordSections() const override { return Value(gcsRecordSections); }
  int GetSampling() const override { return Value(gcsSampling); }
  bool RegisterSensors(CStoreSensors* sensors) override;
  int GetExtraSections() const override { return Value(gcsExtraSections); }
  int GetRequestHandling() const override { return Value(gcsRequestHandling); }
  int GetSampleInterval() const override { return Value(gcsSampleInterval); }
  int GetSensorsTimeMode() const override { return Value(gcsSensorsTimeMode); }
  int GetRecordingFlags() const override { return Value(gcsRecordingFlags); }
  int GetSetting(int key) const override;

 private:
  int Value(GenericConfigSetting key) const { return values_[key]; }

  std::array<int, kGenericConfigSettingCount> values_;
  UINT state_names_;
  bool answer_by_key_;
  std::span<const kelo::parsers::regex::RegexSensor> sensors_;
};
