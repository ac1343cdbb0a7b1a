// CTbtPlusTeamConfig: a TBT PlusTeam cycle takes its start from the printed
// date, has result and error code, and two sensors sampled on the printed
// times of day.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CTbtPlusTeamConfig : public CRegexModuleConfig {
 public:
  explicit CTbtPlusTeamConfig(CComParser* parser);
};
