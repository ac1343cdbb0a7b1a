// What a Hawo batch record reads from the device storage when it starts:
// the recording settings ("1001.Miscellaneous": operations per record,
// daily closing time, idle time), the sealing limits ("1000.Limits":
// temperature and pressure) and where the load number goes. A missing
// section or property leaves its rule out; it is never an error.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/base/wintypes.h"

namespace kelo::parsers { class CComParser; }

namespace kelo::parsers::hawo {

struct BatchSettings {
  ULONG operations_per_record = 0;  // 0: no limit
  bool has_closing_time = false;
  COleDateTime closing_time;  // its time of day
  ULONGLONG idle_ms = 0;      // 0: no idle rule
  CComVariant temperature_minimum;
  CComVariant temperature_maximum;
  CComVariant pressure_minimum;
  CComVariant pressure_maximum;
};

BatchSettings ReadBatchSettings(const CComParser* parser);
// Device information 4096 of the parser's device store; -1 without it.
LONG ReadLoadNumberPlace(const CComParser* parser);

}  // namespace kelo::parsers::hawo
