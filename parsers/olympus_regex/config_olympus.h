// COlympusRegExConfig: how an Olympus washer printout becomes a record:
// start and end from the printed date and times, no sensors.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class COlympusRegExConfig : public CRegexModuleConfig {
 public:
  explicit COlympusRegExConfig(CComParser* parser);
};
