// CSciCanRegExConfig: a SciCan Hydrim cycle takes its start from the
// printed date-time and its end from the printed duration, and has a
// program.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CSciCanRegExConfig : public CRegexModuleConfig {
 public:
  explicit CSciCanRegExConfig(CComParser* parser);
};
