// CMtdStomaConfig: how an MTD Stoma printout becomes a record: start and
// end from the printed date, time and duration, the program among the
// optional properties, no sensors.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CMtdStomaConfig : public CRegexModuleConfig {
 public:
  explicit CMtdStomaConfig(CComParser* parser);
};
