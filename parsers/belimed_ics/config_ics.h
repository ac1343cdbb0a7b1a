// CIcsConfig: an ICS cycle takes its start and end from the summary file,
// has program, result and error code, and ten sensors sampled on the curve
// file's times.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CIcsConfig : public CRegexModuleConfig {
 public:
  explicit CIcsConfig(CComParser* parser);
};
