// CAtOsAwdConfig: an AtOs AWD cycle takes its start and end from the
// printed date-times, has program, result and error code, and the two
// sensors of the device module; it ends at the latest 54 minutes after its
// last line.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CAtOsAwdConfig : public CRegexModuleConfig {
 public:
  explicit CAtOsAwdConfig(CComParser* parser);
};
