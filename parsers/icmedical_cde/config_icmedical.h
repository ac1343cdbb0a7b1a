// CIcMedicalCdeConfig: an IC Medical CDE cycle takes its start from the
// date line of the actual values, has program, result and error code, and
// five sensors sampled on the arrival times of the answers.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CIcMedicalCdeConfig : public CRegexModuleConfig {
 public:
  explicit CIcMedicalCdeConfig(CComParser* parser);
};
