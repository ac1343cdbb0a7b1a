// CKsgRegExConfig: how a KSG printout becomes a record: start and end from
// the clock, no sensors.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CKsgRegExConfig : public CRegexModuleConfig {
 public:
  explicit CKsgRegExConfig(CComParser* parser);
};
