// CConfigJnjNx100: an NX100 cycle takes start and end from its report, has
// program, result and error code, eleven sensors sampled on the report's
// elapsed seconds, and ends two seconds after the report's last line.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CConfigJnjNx100 : public CRegexModuleConfig {
 public:
  explicit CConfigJnjNx100(CComParser* parser);
};
