// CWebecoRegExConfig: how a Webeco printout becomes a record: start and end
// from the printed date and times, the duration counted, no sensors.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CWebecoRegExConfig : public CRegexModuleConfig {
 public:
  explicit CWebecoRegExConfig(CComParser* parser);
};
