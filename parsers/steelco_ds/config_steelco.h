// The SteelCo washers' configurations: start and end from the printed dates
// and times of day; the DS50 report has no device id line, so it adds the
// program, result and error code only.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CConfigSteelCoDs50 : public CRegexModuleConfig {
 public:
  explicit CConfigSteelCoDs50(CComParser* parser);
};

class CConfigSteelCoDrs50 : public CRegexModuleConfig {
 public:
  explicit CConfigSteelCoDrs50(CComParser* parser);
};
