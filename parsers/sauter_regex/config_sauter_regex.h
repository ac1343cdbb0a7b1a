// CSauterRegExConfig: a Sauter cycle has program, result and error code;
// whether its start and end are the printed ones the device subtype says,
// asked of the parser each time (the subtype is known only once the device
// is described).
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CComParserSauterRegEx;

class CSauterRegExConfig : public CRegexModuleConfig {
 public:
  // `parser` outlives the configuration (it owns the states that hold it).
  explicit CSauterRegExConfig(CComParserSauterRegEx* parser);

  int GetDateTimeHandling() const override;

 private:
  CComParserSauterRegEx* sauter_;
};
