// The Belimed steriliser configurations of the two printout variants, which
// answer alike: start and end from the printed date and times of day,
// program and result.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CBelimedRegExConfigVar01 : public CRegexModuleConfig {
 public:
  explicit CBelimedRegExConfigVar01(CComParser* parser);
};

class CBelimedRegExConfigVar02 : public CRegexModuleConfig {
 public:
  explicit CBelimedRegExConfigVar02(CComParser* parser);
};
