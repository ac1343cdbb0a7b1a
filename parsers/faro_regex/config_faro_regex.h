// CConfigFaroRegEx: a Faro cycle takes its start and end from the printed
// dates and times and has program and result.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CConfigFaroRegEx : public CRegexModuleConfig {
 public:
  explicit CConfigFaroRegEx(CComParser* parser);
};
