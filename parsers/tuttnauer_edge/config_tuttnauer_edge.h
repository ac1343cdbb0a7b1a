// CConfigTuttnauerEdge: how an Edge printout becomes a record: device id,
// cycle counter, program and result; sensors, stages and statistics;
// samples on the device's printed elapsed time.
#pragma once

#include "parsers/framework/generic_config.h"

class CConfigTuttnauerEdge : public CGenericConfigExt {
 public:
  explicit CConfigTuttnauerEdge(CComParser* parser);

  UINT GetStateNamesStringId() const override;
  bool RegisterSensors(CStoreSensors* sensors) override;
};
