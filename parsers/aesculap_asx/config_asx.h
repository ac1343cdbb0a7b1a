// CAsxConfig: an Aesculap Sterimax cycle takes its start and end from the
// printed times and has a program.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CAsxConfig : public CRegexModuleConfig {
 public:
  explicit CAsxConfig(CComParser* parser);
};
