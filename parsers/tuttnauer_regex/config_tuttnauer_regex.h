// CTuttnauerRegExConfig: a Tuttnauer report's cycle takes its start and end
// from the printed date-times, has program, result and error code, and a
// host request ends it.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CTuttnauerRegExConfig : public CRegexModuleConfig {
 public:
  explicit CTuttnauerRegExConfig(CComParser* parser);
};
