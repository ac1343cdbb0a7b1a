// CUlrichRegExConfig: how an Ulrich printout becomes a record: start and end
// from the clock, no sensors, and the patient identification written into a
// process-data property of its own.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::ulrich {

class CUlrichRegExConfig : public CRegexModuleConfig {
 public:
  explicit CUlrichRegExConfig(kelo::parsers::CComParser* parser);

  // Only the patient property of the process data is written; it is
  // described once, when a record first gets it.
  bool WriteProperty(const kelo::corelib::CKeloStorage& section, ULONG id, const VARIANT& value) override;
};

}  // namespace kelo::parsers::ulrich
