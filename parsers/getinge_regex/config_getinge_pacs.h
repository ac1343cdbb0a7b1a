// CGetingeRegExPacsConfig: a Pacs cycle takes its start from the printed
// date and process start, has program, result and error code, its stages by
// name, and samples on the printed process times.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

class CGetingeRegExPacsConfig : public CRegexModuleConfig {
 public:
  explicit CGetingeRegExPacsConfig(CComParser* parser);
};
