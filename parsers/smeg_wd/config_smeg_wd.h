// CConfigSmegWd: a Smeg washer-disinfector cycle takes its start and end
// from the printed dates and times and has program and result.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CConfigSmegWd : public CRegexModuleConfig {
 public:
  explicit CConfigSmegWd(CComParser* parser);
};
