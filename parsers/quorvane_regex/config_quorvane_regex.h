// CQuorvaneRegExConfig: how a cycle of the maker's line format becomes a
// record: start and end from the printed times, program, result and error
// code, sensors with stages and statistics, samples on the time axis.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CQuorvaneRegExConfig : public CRegexModuleConfig {
 public:
  explicit CQuorvaneRegExConfig(CComParser* parser);
};
