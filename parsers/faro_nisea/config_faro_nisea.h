// CConfigFaroNisea: a Faro Nisea cycle takes its start and end from the
// printed dates and times, has program, result and error code, and two
// sensors sampled on the printed times of day.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CConfigFaroNisea : public CRegexModuleConfig {
 public:
  explicit CConfigFaroNisea(CComParser* parser);
};
