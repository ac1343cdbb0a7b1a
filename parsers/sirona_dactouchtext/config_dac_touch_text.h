// CSironaDacTouchTextConfig: a DAC Universal touch text cycle takes its
// start and end from the log's dates and times and has program, result and
// error code; the record has no sensors.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CSironaDacTouchTextConfig : public CRegexModuleConfig {
 public:
  explicit CSironaDacTouchTextConfig(CComParser* parser);
};
