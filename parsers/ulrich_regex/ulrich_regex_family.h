// The family of the printouts of Ulrich sterilisers of the KARIBA and ASSUAN
// series. How an Ulrich printout becomes a record: start and end from the
// clock, no sensors, and the patient identification written into a process-
// data property of its own.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/shell/char_road_parser.h"
#include "parsers/ulrich_regex/config_ulrich.h"
#include "parsers/ulrich_regex/parse_data_ulrich.h"

namespace kelo::parsers::ulrich {

// The patient identification: a property of the record's process data,
// named by the module's text kPatientName.
inline constexpr const char16_t* kProcessDataClass = u"{6F997261-A60A-482F-9245-E28D65718E72}";
inline constexpr ULONG kPatientProperty = 4096;
inline constexpr UINT kPatientName = 5000;

struct UlrichFamily {
  static constexpr shell::ParserIdentity kRow = {kParserUlrichRegEx, IID_IParserUlrichRegEx, u"Quorvane"};
  using ParseData = CParseDataUlrich;
  using Config = CUlrichRegExConfig;
};

}  // namespace kelo::parsers::ulrich
