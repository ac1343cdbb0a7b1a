// CTecnoGazRegExConfig: how a TecnoGaz printout becomes a record: start and
// end from the printed date and times, temperature and pressure samples
// placed by their time of day, the phases as stages.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CTecnoGazRegExConfig : public CRegexModuleConfig {
 public:
  explicit CTecnoGazRegExConfig(CComParser* parser);
};
