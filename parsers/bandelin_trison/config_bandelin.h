// CBandelinTrisonConfig: a Bandelin Trison process takes its start and end
// from the logged dates and times and has a program and a result.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CBandelinTrisonConfig : public CRegexModuleConfig {
 public:
  explicit CBandelinTrisonConfig(CComParser* parser);
};
