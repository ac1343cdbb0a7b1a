// CHolznerXmlConfig: the configuration of the Holzner XML parser: ten
// seconds connected without a token, a minute recording, date-time values
// as marks on the cycle's time line, sensors and stages with the loads, and
// the sensors of the device's variant.
#pragma once

#include "parsers/framework/generic_config.h"

namespace kelo::parsers::holzner {

class CHolznerXmlConfig final : public CGenericConfig {
 public:
  // The parser (which may be null) tells the variant; it outlives its
  // configuration.
  explicit CHolznerXmlConfig(CComParser* parser) : CGenericConfig(parser) {}

  int GetConnectedTimeout() const override { return 10000; }
  int GetRecordingTimeout() const override { return 60000; }
  int GetDateTimeHandling() const override { return 1; }
  int GetInitialStage() const override { return 3; }
  int GetOptionalProperties() const override { return 15; }
  UINT GetStateNamesStringId() const override;
  int GetRecordSections() const override { return 1; }
  int GetSampling() const override { return 1; }
  int GetExtraSections() const override { return 4; }
  bool RegisterSensors(CStoreSensors* sensors) override;

  // The device subtype the parser read; -1 without a parser or before it
  // was described.
  long Subtype() const;
};

}  // namespace kelo::parsers::holzner
