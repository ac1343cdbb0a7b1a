// CSauterRegExConfig: a Sauter cycle has program, result and error code;
// whether its start and end are the printed ones the device subtype says,
// asked of the parser each time (the subtype is known only once the device
// is described).
#pragma once

#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::sauter {

// The device subtype whose printouts give the cycle's start and end.
inline constexpr int kSubtypePrintedTimes = 1;

class CSauterRegExConfig : public CRegexModuleConfig {
 public:
  // `parser` outlives the configuration (it owns the states that hold it);
  // a parser that reads no device subtype gets the clock's start and end.
  explicit CSauterRegExConfig(kelo::parsers::CComParser* parser);

  int GetDateTimeHandling() const override;

 private:
  const CComParserExt* sauter_;
};

}  // namespace kelo::parsers::sauter
