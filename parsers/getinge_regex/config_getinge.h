// The configurations of the Getinge printouts: the washer-disinfector's
// (start and end from the printed values, samples placed by their time,
// stages and sensors) and the GeDe steriliser's (framed by the marker, no
// sensors).
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CGetingeRegExWdConfig : public CRegexModuleConfig {
 public:
  explicit CGetingeRegExWdConfig(CComParser* parser);
};

class CGetingeRegExGeDeConfig : public CRegexModuleConfig {
 public:
  explicit CGetingeRegExGeDeConfig(CComParser* parser);
};
