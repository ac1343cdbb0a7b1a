// CConfigFaroVapoorize: a Faro Vapoorize cycle takes its start from the
// printed date, has program, result and error code, and two sensors
// sampled on the printed times.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CConfigFaroVapoorize : public CRegexModuleConfig {
 public:
  explicit CConfigFaroVapoorize(CComParser* parser);
};
