// CCertoClavSteri24Config: a Steri24 cycle takes its start and end from the
// printed dates and times, has program, result and error code, and two
// sensors sampled on the printed times.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CCertoClavSteri24Config : public CRegexModuleConfig {
 public:
  explicit CCertoClavSteri24Config(CComParser* parser);
};
