// CSmgConfig: a Smeg steriliser cycle takes its start and end from the
// printed dates and times and has program and result; it ends by its
// time-out, which the result and alarm lines shorten.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CSmgConfig : public CRegexModuleConfig {
 public:
  explicit CSmgConfig(CComParser* parser);
};
