// CManuallyOperatedConfig: the generic states for manually operated
// processes. A record opens with the first non-empty line and ends by the
// host's ending request, when it is full (the assembly closes it) or
// after twelve hours without a line; an hour without input ends the
// connection.
//
// No line says how a process went. The host's ending request is the
// operator's word that the process is done, so only a record it ends is
// documented as completed; one that a time-out or its bound ends is not.
#pragma once

#include "parsers/framework/generic_config.h"

namespace kelo::parsers::manual {

class CManuallyOperatedConfig : public CGenericConfigExt {
 public:
  // `parser` (may be null) outlives the configuration.
  explicit CManuallyOperatedConfig(CComParser* parser);

  UINT GetStateNamesStringId() const override;
  bool RegisterSensors(CStoreSensors* sensors) override;
  kelo::corelib::CManagedObjectPtr<CState> CreateRecordingState() override;
};

}  // namespace kelo::parsers::manual
